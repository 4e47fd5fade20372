"""Every text-unit query a reader can send to the program's edit fields is answered, at once.

Run by scripts/test-a11y inside its X server, D-Bus session and accessibility bus:
    text_units.py PROGRAM
Writes a few texts into «Введите сумму» through the editable-text interface and asks, over
AT-SPI, for the character, word, sentence and line at, before and after every offset of each, and
of the locked «Ставка НДС, %». Each answer must come within the step limit and be a piece of the
field's text that holds the offset. Prints one line per check and exits non-zero on a failure.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

PROGRAM = sys.argv[1]
LIMIT = int(os.environ.get("MERNIKS_ROBOT_STEP_LIMIT", "30") or 30)
TEXTS = ["abc", "100", "12 34. 5 6!", "\u0438\u0306\u0439 7.5"]
UNITS = {name: getattr(Atspi.TextBoundaryType, name) for name in (
    "CHAR", "WORD_START", "WORD_END", "SENTENCE_START", "SENTENCE_END", "LINE_START", "LINE_END")}
failures = []


def check(name, ok, detail=""):
    if not ok:
        failures.append(name)
    print(("ok - " if ok else "not ok - ") + name + ("" if ok else ": " + str(detail)), flush=True)
    return ok


def wait_for(condition, seconds=20):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        while context.iteration(False):
            pass
        time.sleep(0.05)
    return condition()


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_field(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "merniks":
            for node in walk(app):
                if node.getRoleName() == "text" and node.name == name:
                    return node
    return None


def ask_all(field, label):
    """Every unit at, before and after every offset; False once a query found no answer."""
    text = field.queryText()
    shown = text.getText(0, -1)
    asked = 0
    for unit_name, unit in UNITS.items():
        for offset in range(len(shown) + 1):
            for kind, query in (("at", text.getTextAtOffset), ("before", text.getTextBeforeOffset),
                                ("after", text.getTextAfterOffset)):
                started = time.monotonic()
                try:
                    piece, start, end = query(offset, unit)
                except GLib.Error as error:
                    return check(f"{label}: {unit_name} {kind} offset {offset} of {shown!r}",
                                 False, error)
                asked += 1
                if time.monotonic() - started > LIMIT:
                    return check(f"{label}: {unit_name} {kind} {offset} within {LIMIT} s", False)
                # A piece of the text; the one "at" an offset inside the text holds it, and
                # where there is none (before the first, after the last) the answer is empty.
                empty = piece == "" and start == end
                sane = empty or (0 <= start <= end <= len(shown) and piece == shown[start:end])
                if kind == "at" and offset < len(shown):
                    sane = not empty and start <= offset < end
                if not sane:
                    return check(f"{label}: {unit_name} {kind} offset {offset} of {shown!r}",
                                 False, (piece, start, end))
    return check(f"{label}: {asked} queries over {shown!r} answered", True)


def main():
    # A query the program does not answer fails in seconds, not after D-Bus's 25.
    Atspi.set_timeout(min(LIMIT, 10) * 1000, -1)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        amount = wait_for(lambda: find_field("Введите сумму"))
        if check("«Введите сумму» is on the accessibility bus", amount is not None):
            for written in TEXTS:
                amount.queryEditableText().setTextContents(written)
                wait_for(lambda: amount.queryText().getText(0, -1) == written, 5)
                if not check(f"«Введите сумму» holds {written!r}",
                             amount.queryText().getText(0, -1) == written,
                             amount.queryText().getText(0, -1)):
                    continue
                if not ask_all(amount, "«Введите сумму»"):
                    return 1
        vat = find_field("Ставка НДС, %")
        if check("«Ставка НДС, %» is on the accessibility bus", vat is not None):
            ask_all(vat, "«Ставка НДС, %»")
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
