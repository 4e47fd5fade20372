"""What a screen reader finds in the running program and hears from it, through AT-SPI.

Run by scripts/test-a11y inside its own X server, D-Bus session and accessibility bus:
    atspi_check.py PROGRAM WORKDIR
Types with real key events, reads the tree and the events as a reader does, and, with Orca
started on the same bus, what Orca says. Prints one line per check and ends with
"N passed, M failed".
"""

import os
import subprocess
import sys
import threading
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

PROGRAM, WORKDIR = sys.argv[1], sys.argv[2]

DIRECT = "Обычный: Сумма 100.00, НДС 20.00, НП 6.00, ИТОГО 126.00."
REVERSE = "Обратный: Итого 100.00, НДС 15.87, НП 4.76, СУММА 79.37."
RATES = "Ставка НДС, % 20, Ставка НП, % 5."
OPENED = "Можно изменить: " + RATES
RESTORED = "Возвращены прежние значения: " + RATES
APPLIED = "Приняты новые значения: " + RATES
ABOUT_TEXT = ("Мерникс 2.0\n\nПрограмма для расчета сумм с учетом НДС и НП\n\n"
              "Автор: Иван Кузнецов\nkuznetsov@example.ru")

results = []
# Which speech setup this run has, before each check's name (the step runs more than one).
SETUP = os.environ.get("MERNIKS_A11Y_SETUP", "")


def check(name, ok, detail=""):
    results.append(bool(ok))
    name = f"{SETUP}: {name}" if SETUP else name
    print(("ok - " if ok else "not ok - ") + name + ("" if ok else ": " + str(detail)), flush=True)
    return ok


def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump(0.05)
    return condition()


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def relation_targets(node, kind):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == kind:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def has_state(node, state):
    return node.getState().contains(state)


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pump(0.15)


def type_text(text):
    for ch in text:
        key(ord(ch))


def do_action(node, name):
    """Runs a named action. One that opens a modal box answers only when the box closes, so the
    call is given a short timeout and not waited for."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            Atspi.set_timeout(800, -1)
            try:
                action.doAction(i)
            except GLib.Error:
                pass
            finally:
                Atspi.set_timeout(-1, -1)
            return True
    return False


class Notices:
    """The notifications the program shows to readers, as (name, focused control)."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_showing(self, event):
        if event.detail1 and event.source.getRoleName() == "notification":
            self.seen.append(event.source.name)

    def take(self):
        pump(0.8)
        seen, self.seen = self.seen, []
        return seen


class Orca:
    """Orca on the same bus. It writes its debug log, speech included, to a terminal of ours:
    Python flushes a file that is a terminal line by line, so each line can be read at once."""

    def __init__(self):
        prefs = os.path.join(WORKDIR, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        # Both ends stay open here: a terminal whose other end nobody holds reads as an error.
        self.master, self.slave = os.openpty()
        # Orca will not start while any other process named orca runs for the same user, on any
        # display: in a process namespace of its own, with a /proc of that namespace, it sees only
        # itself, and all it starts ends with it. The new /proc is mounted over a private copy of
        # the old one, as a chroot's root cannot be made private the way --mount-proc does it.
        own_proc = 'mount --make-rprivate /proc && mount -t proc proc /proc && exec "$@"'
        private = ["unshare", "--pid", "--fork", "--mount", "--propagation", "unchanged",
                   "--kill-child", "sh", "-c", own_proc, "sh"]
        if os.getuid() != 0:
            private[1:1] = ["--user", "--map-root-user"]
        self.process = subprocess.Popen(private + ["orca", "-u", prefs, "--debug-file",
                                                   os.ttyname(self.slave)],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.chunks = []
        self.reader = threading.Thread(target=self.read_log, daemon=True)
        self.reader.start()
        self.read = 0

    def read_log(self):
        with open(os.path.join(WORKDIR, "orca-debug.log"), "wb") as copy:
            while True:
                try:
                    data = os.read(self.master, 65536)
                except OSError:
                    return
                if not data:
                    return
                copy.write(data)
                copy.flush()
                self.chunks.append(data)

    def log(self):
        return b"".join(self.chunks).decode("utf-8", errors="replace").replace("\r", "")

    def started(self):
        begun = time.monotonic()
        on = wait_for(lambda: "SPEECH OUTPUT: 'Screen reader on." in self.log(), 30)
        print(f"# Orca {'started' if on else 'had not started'} after {time.monotonic() - begun:.1f} s")
        return on

    def said_since_last(self, seconds=2.0):
        """What Orca spoke since the last call, one utterance per item."""
        pump(seconds)
        text = self.log()
        new, self.read = text[self.read:], len(text)
        said = []
        for chunk in new.split("SPEECH OUTPUT: '")[1:]:
            said.append(chunk.split("'{")[0].split("' {")[0].strip())
        return said

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        os.close(self.slave)
        self.reader.join(5)
        os.close(self.master)


def find_app():
    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "merniks" and app.childCount > 0:
                return app
        return None
    return wait_for(look, 20)


def main():
    orca = Orca()
    orca_running = check("Orca starts on the session's bus", orca.started(),
                         "no 'Screen reader on' in its log")

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        run(orca if orca_running else None)
    finally:
        program.terminate()
        program.wait(10)
        orca.stop()

    passed = results.count(True)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) else 1


def run(orca):
    app = find_app()
    if not check("the program is on the accessibility bus", app is not None):
        return
    frame = find(app, "frame", "Мерникс 2.0")
    form = find(frame, "filler")
    check("the form is inside the frame", form is not None)
    if form is None:
        return
    notices = Notices()

    # Names, and labels tied to what they label.
    labelled = [("text", "Введите сумму", "Введите сумму"),
                ("text", "Ставка НДС, %", "Ставка НДС, %"),
                ("text", "Ставка НП, %", "Ставка НП, %")]
    for role, name, label in labelled:
        node = find(form, role, name)
        if not check(f"{role} «{name}» is there", node is not None):
            continue
        check(f"{role} «{name}» is labelled by «{label}»",
              relation_targets(node, pyatspi.RELATION_LABELLED_BY) == [label],
              relation_targets(node, pyatspi.RELATION_LABELLED_BY))
        label_node = find(form, "label", label)
        check(f"«{label}» is a label for {role} «{name}»",
              label_node is not None and
              name in relation_targets(label_node, pyatspi.RELATION_LABEL_FOR),
              label_node and relation_targets(label_node, pyatspi.RELATION_LABEL_FOR))

    check_text_writes(form)

    # The check boxes are named by their own texts and described by the one before them; the
    # radio buttons sit in the group that «Вариант расчета:» names.
    for name in ("НДС", "НП"):
        box = find(form, "check box", name)
        if check(f"check box «{name}» is there", box is not None):
            check(f"check box «{name}» is described by «С учетом» and labelled by nothing",
                  box.description == "С учетом" and
                  relation_targets(box, pyatspi.RELATION_LABELLED_BY) == [],
                  (box.description, relation_targets(box, pyatspi.RELATION_LABELLED_BY)))
    variants = find(form, "panel", "Вариант расчета:")
    if check("the radio buttons' group «Вариант расчета:» is there", variants is not None):
        members = [(variants.getChildAtIndex(i).getRoleName(), variants.getChildAtIndex(i).name)
                   for i in range(variants.childCount)]
        check("«Вариант расчета:» holds the three radio buttons in order",
              members == [("radio button", n) for n in ("Обычный", "Обратный", "Смешанный")],
              members)
        check("«Вариант расчета:» is labelled by its text",
              relation_targets(variants, pyatspi.RELATION_LABELLED_BY) == ["Вариант расчета:"],
              relation_targets(variants, pyatspi.RELATION_LABELLED_BY))

    if orca:
        focus_table(form, orca)

    # Each group box holds its rows: a name, then its value named by column and row.
    columns = {"Обычный": ["Сумма", "НДС", "НП", "ИТОГО"],
               "Обратный": ["Итого", "НДС", "НП", "СУММА"]}
    for column, rows in columns.items():
        panel = find(form, "panel", column)
        if not check(f"group box «{column}» is there", panel is not None):
            continue
        children = [panel.getChildAtIndex(i) for i in range(panel.childCount)]
        expected = []
        for row in rows:
            expected += [("label", row), ("label", f"{column}, {row}")]
        check(f"«{column}» holds its rows in order",
              [(c.getRoleName(), c.name) for c in children] == expected,
              [(c.getRoleName(), c.name) for c in children])
        for child in children:
            if child.name.startswith(column + ", "):
                check(f"«{child.name}» shows 0.00 as text, inside «{column}», labelled by its row",
                      text_of(child) == "0.00" and child.parent == panel and
                      relation_targets(child, pyatspi.RELATION_LABELLED_BY) ==
                      [child.name.split(", ")[1]],
                      (text_of(child), child.parent,
                       relation_targets(child, pyatspi.RELATION_LABELLED_BY)))
        in_form = [form.getChildAtIndex(i).name for i in range(form.childCount)]
        check(f"«{column}»'s rows are not also the form's", not any(
            name.startswith(column + ", ") for name in in_form), in_form)

    # Calculate: type 100 and press Enter in the amount field.
    edit = find(form, "text", "Введите сумму")
    edit.queryComponent().grabFocus()
    check("the amount field takes the focus", wait_for(
        lambda: has_state(edit, pyatspi.STATE_FOCUSED), 5))
    notices.take()
    if orca:
        orca.said_since_last(1.0)
    type_text("100")
    key(0xFF0D)  # Return
    told = notices.take()
    check("after Enter readers are told both columns, once, in display order",
          told == [DIRECT + " " + REVERSE], told)
    check("the focus stays in the amount field", has_state(edit, pyatspi.STATE_FOCUSED))
    total = find(find(form, "panel", "Обычный"), "label", "Обычный, ИТОГО")
    check("«Обычный, ИТОГО» now reads 126.00", text_of(total) == "126.00", text_of(total))
    if orca:
        said = orca.said_since_last()
        print("# Orca after typing 100 and Enter: " + " | ".join(said))
        check("Orca speaks the results after Enter, once",
              said.count("notification " + DIRECT + " " + REVERSE) == 1, said)

    # The direct variant alone: only its column is told.
    direct = find(form, "radio button", "Обычный")
    do_action(direct, "Press")
    check("«Обычный» is checked", wait_for(lambda: has_state(direct, pyatspi.STATE_CHECKED), 5))
    edit.queryComponent().grabFocus()
    wait_for(lambda: has_state(edit, pyatspi.STATE_FOCUSED), 5)
    notices.take()
    key(0xFF0D)
    told = notices.take()
    check("in the direct variant readers are told the direct column only", told == [DIRECT], told)
    do_action(find(form, "radio button", "Смешанный"), "Press")

    # The About box: a modal dialog named by its caption, its text readable.
    if orca:
        orca.said_since_last(0.5)
    do_action(find(frame, "menu item", "О программе"), "Press")
    about = wait_for(lambda: find(app, "dialog", "О программе"), 10)
    if check("the About box is a dialog named «О программе»", about is not None):
        check("the About box is modal", has_state(about, pyatspi.STATE_MODAL))
        label = find(about, "label")
        check("the About text is readable", label is not None and
              label.name == ABOUT_TEXT and text_of(label) == ABOUT_TEXT,
              label and (label.name, text_of(label)))
        check("the About box has its OK button", find(about, "push button", "OK") is not None)
        if orca:
            said = orca.said_since_last()
            print("# Orca for the About box: " + " | ".join(s.replace("\n", " / ") for s in said))
            check("Orca reads the About box's caption and text",
                  any(s.startswith("О программе dialog") and
                      "Автор: Иван Кузнецов" in s for s in said), said)
        key(0xFF1B)  # Escape
        check("Escape closes the About box", wait_for(
            lambda: find(app, "dialog", "О программе") is None, 5))

    # The rate editor: opening, the refusal and the rates put back, then applying.
    change = find(form, "push button", "Изменить")
    notices.take()
    if orca:
        orca.said_since_last(0.5)
    do_action(change, "Press")
    heard(notices, orca, "opening the rates", OPENED)
    for name, value in (("Ставка НДС, %", "60"), ("Ставка НП, %", "40")):
        field = find(form, "text", name)
        field.queryComponent().grabFocus()
        wait_for(lambda: has_state(field, pyatspi.STATE_FOCUSED), 5)
        key(0xFF57)  # End
        for _ in range(3):
            key(0xFF08)  # BackSpace
        type_text(value)
    do_action(change, "Press")
    alert = wait_for(lambda: find(app, "alert"), 10)
    if check("a refused rate pair is told in an alert", alert is not None):
        check("the alert carries the refusal text", any(
            "Сумма процентных ставок" in (n.name or "") for n in walk(alert)),
            [n.name for n in walk(alert)])
        if orca:
            orca.said_since_last(0.5)
        key(0xFF0D)
        check("Enter closes the alert", wait_for(lambda: find(app, "alert") is None, 5))
        heard(notices, orca, "the rates put back after the refusal", RESTORED)
    do_action(change, "Press")
    heard(notices, orca, "applying the rates", APPLIED)


def heard(notices, orca, what, expected):
    """What the rate editor just did is told once, and Orca speaks it."""
    told = notices.take()
    check(f"{what} is told, with what the fields hold", told == [expected], told)
    if orca:
        said = orca.said_since_last()
        print(f"# Orca after {what}: " + " | ".join(said))
        check(f"Orca speaks {what}", ("notification " + expected) in said, said)


def check_text_writes(form):
    """Writes through the editable-text interface, as voice input and on-screen keyboards make
    them, keep the fields' rules: the locked rate field takes none, the amount what shows."""
    vat = find(form, "text", "Ставка НДС, %")
    amount = find(form, "text", "Введите сумму")
    if vat is None or amount is None:
        check("the fields for the text writes are there", False)
        return
    rate = text_of(vat)
    for name, write in (("setTextContents", lambda e: e.setTextContents("abc")),
                        ("insertText", lambda e: e.insertText(0, "5", 1)),
                        ("deleteText", lambda e: e.deleteText(0, 1))):
        write(vat.queryEditableText())
        pump(0.1)
        check(f"{name} leaves the locked «Ставка НДС, %» as it was", text_of(vat) == rate,
              (rate, text_of(vat)))
    before = text_of(amount)
    amount.queryEditableText().setTextContents("7" * 100000)
    pump(0.1)
    written = text_of(amount)
    check("a 100000-digit write leaves «Введите сумму» only what it shows",
          written is not None and 0 < len(written) <= 14 and set(written) == {"7"},
          written and len(written))
    amount.queryEditableText().setTextContents(before)
    pump(0.1)


def focus_table(form, orca):
    """What Orca says as each control gets the focus: each line holds that control's own word,
    and not the word of the control it could be taken for."""
    table = [("text", "Введите сумму", "Введите сумму", None),
             ("check box", "НДС", "НДС", "НП"),
             ("check box", "НП", "НП", "НДС"),
             ("radio button", "Обычный", "Обычный", None),
             ("radio button", "Обратный", "Обратный", None),
             ("radio button", "Смешанный", "Смешанный", None),
             ("text", "Ставка НДС, %", "Ставка НДС", "Ставка НП"),
             ("text", "Ставка НП, %", "Ставка НП", "Ставка НДС"),
             ("push button", "Изменить", "Изменить", None),
             ("push button", "Посчитать", "Посчитать", None)]
    orca.said_since_last(0.5)
    for role, name, word, other in table:
        node = find(form, role, name)
        if node is None:
            check(f"Orca on {role} «{name}»", False, "not found")
            continue
        node.queryComponent().grabFocus()
        wait_for(lambda: has_state(node, pyatspi.STATE_FOCUSED), 5)
        said = " | ".join(orca.said_since_last(1.0))
        print(f"# Orca on {role} «{name}»: {said}")
        check(f"Orca on {role} «{name}» says «{word}»" + (f", not «{other}»" if other else ""),
              word in said and (other is None or other not in said), said)

if __name__ == "__main__":
    sys.exit(main())
