/*
 * Turns a dialog template into the names, roles, groups and reading order that a screen reader
 * needs, and words the sentences to announce from it. Building runs in fixed passes over one
 * model: controls are first assigned to group boxes, then described and tied to the static texts
 * on their left, and finally put in order, which also settles label roles and fills the groups.
 * The announcing functions take the finished model and a callback for the text shown now, so live
 * values are combined with names worked out from the template.
 */
#include "platform/AccessibilityModel.h"

#include "platform/TemplateLines.h"

#include <algorithm>

namespace merniks {

namespace {

constexpr int None = NoAccessible;

// A template text as it reads: "&&" is a plain "&", a single "&" only marks the mnemonic.
std::string Plain(std::string_view text) {
    // "Save && &Exit" becomes "Save & Exit", and an ampersand that ends the text is dropped.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps onto the character after the ampersand and copies it unexamined, so the second
        // half of "&&" is not taken for another mark.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        plain += text[i];
    }
    return plain;
}

// Vertical overlap with open ends: a control at Y 10 of height 8 ends at 18 and does not share a
// row with one that starts at 18.
bool SameRow(const ControlTemplate& a, const ControlTemplate& b) {
    return a.Y < b.Y + b.Cy && b.Y < a.Y + a.Cy;
}

// Flattens the lines into one sequence, so a line is read to its end before the next begins.
std::vector<int> InLines(std::vector<int> indices, const std::vector<ControlTemplate>& controls) {
    std::vector<int> ordered;
    for (const std::vector<int>& line : ReadingLines(std::move(indices), controls))
        ordered.insert(ordered.end(), line.begin(), line.end());
    return ordered;
}

// Holds the working state of one build. It keeps a reference to the template's controls, so the
// template must outlive it, and Build moves the model out, so a builder serves for one call.
class ModelBuilder {
public:
    explicit ModelBuilder(const DialogTemplate& dialog)
        : Controls(dialog.Controls), Count(static_cast<int>(dialog.Controls.size())),
          Box(static_cast<std::size_t>(Count), None) {
        // Sized once, before any work: Describe holds a reference to one element while it writes
        // to another, which a later resize would break.
        Model.Controls.resize(static_cast<std::size_t>(Count));
    }

    // The order of the passes matters. Describe needs the boxes to look for labels within the same
    // box, OrderForReading needs the links Describe collected, and the window's description needs
    // both the final roles and the reading order.
    AccessibilityModel Build(const DialogTemplate& dialog, DialogUse use) {
        FindBoxes();
        for (int i = 0; i < Count; ++i)
            Describe(i);
        OrderForReading();
        if (use == DialogUse::Window) {
            Model.Name = Plain(dialog.Caption);
            // Texts that became labels or values have lost the Text role by now, so what is left
            // is free-standing text, joined one per line in reading order.
            for (int i : Model.ReadingOrder)
                if (At(i).Role == AccessibleRole::Text) {
                    if (!Model.Description.empty())
                        Model.Description += '\n';
                    Model.Description += Plain(Controls[i].Text);
                    Model.DescribedBy.push_back(i);
                }
        }
        // Model is a member, so without the explicit move it would be copied.
        return std::move(Model);
    }

private:
    AccessibleControl& At(int index) { return Model.Controls[static_cast<std::size_t>(index)]; }

    // A control belongs to the first group box that holds it wholly.
    void FindBoxes() {
        for (int g = 0; g < Count; ++g) {
            if (Controls[g].Kind != ControlKind::GroupBox)
                continue;
            const int group = static_cast<int>(Model.Groups.size());
            Model.Groups.push_back({Plain(Controls[g].Text), g, None, false, {}});
            At(g).Group = None;
            BoxGroup.push_back({g, group});
            // Where boxes overlap, the first in the template keeps the control. Group boxes are
            // never put inside one another, so a box's own entry stays None, which OrderForReading
            // relies on.
            for (int i = 0; i < Count; ++i)
                if (i != g && Controls[i].Kind != ControlKind::GroupBox && Box[i] == None &&
                    Inside(Controls[i], Controls[g]))
                    Box[i] = g;
        }
    }

    // Translates a box's template index into its index in Model.Groups; the two differ as soon as
    // other controls precede the box.
    int GroupOfBox(int box) const {
        for (const auto& [control, group] : BoxGroup)
            if (control == box)
                return group;
        return None;
    }

    // The nearest static text on the control's left, on its row, inside the same group box.
    int StaticOnTheLeft(int index) const {
        const ControlTemplate& control = Controls[index];
        int best = None;
        for (int j = 0; j < Count; ++j) {
            const ControlTemplate& other = Controls[j];
            if (j == index || other.Kind != ControlKind::StaticText || Box[j] != Box[index] ||
                !SameRow(other, control) || other.X + other.Cx > control.X)
                continue;
            // The rightmost candidate wins: with texts at X 10 and 60 before a field at 100, the
            // one at 60 is taken. On equal X the earlier one in the template stays.
            if (best == None || other.X > Controls[best].X)
                best = j;
        }
        return best;
    }

    // Fills in one control, and through LinkLabel also the back links of its label, which may come
    // earlier or later in the template. So the StaticText case must not clear LabelFor or
    // DescriptionFor.
    void Describe(int i) {
        const ControlTemplate& control = Controls[i];
        AccessibleControl& c = At(i);
        c.Group = Box[i] == None ? None : GroupOfBox(Box[i]);
        switch (control.Kind) {
        case ControlKind::PushButton:
            NamedByOwnText(c, AccessibleRole::PushButton, control);
            break;
        case ControlKind::GroupBox:
            NamedByOwnText(c, AccessibleRole::GroupBox, control);
            break;
        case ControlKind::Edit:
            c.Role = AccessibleRole::Edit;
            // With no text on its left the field keeps an empty name and no label.
            if (const int label = StaticOnTheLeft(i); label != None) {
                c.Name = Plain(Controls[label].Text);
                LinkLabel(c.LabelledBy, At(label).LabelFor, label, i);
            }
            break;
        case ControlKind::AutoCheckBox:
            // Its own text tells one box from the other; the text before the row describes both.
            NamedByOwnText(c, AccessibleRole::CheckBox, control);
            if (const int label = StaticOnTheLeft(i); label != None) {
                c.Description = Plain(Controls[label].Text);
                LinkLabel(c.DescribedBy, At(label).DescriptionFor, label, i);
            }
            break;
        case ControlKind::AutoRadioButton:
            NamedByOwnText(c, AccessibleRole::RadioButton, control);
            if (const int label = StaticOnTheLeft(i); label != None)
                JoinRadioGroup(i, label);
            break;
        case ControlKind::StaticText:
            c.Role = AccessibleRole::Text;
            c.Name = Plain(control.Text);
            c.NamedByText = true;
            // In a group box a text after a row's name is that row's value in the box's column.
            if (const int row = Box[i] != None ? StaticOnTheLeft(i) : None; row != None) {
                c.Role = AccessibleRole::Value;
                c.Name = Plain(Controls[Box[i]].Text) + ", " + Plain(Controls[row].Text);
                // The text shown here is the value, so NameNow must return the composed name
                // instead of it.
                c.NamedByText = false;
                LinkLabel(c.LabelledBy, At(row).LabelFor, row, i);
            }
            break;
        }
    }

    // A control that its own text names.
    static void NamedByOwnText(AccessibleControl& c, AccessibleRole role,
                               const ControlTemplate& control) {
        c.Role = role;
        c.Name = Plain(control.Text);
        c.NamedByText = true;
    }

    // Links a static text and the control it labels or describes, both ways: `to` is the
    // control's end of the link, `from` the text's.
    void LinkLabel(int& to, std::vector<int>& from, int label, int index) {
        // A text before several controls is added to Labels once for each of them; the repeats do
        // no harm, as the role changes on the first.
        to = label;
        from.push_back(index);
        Labels.push_back(label);
    }

    // Radio buttons after one static text on their row form a group that it names.
    void JoinRadioGroup(int radio, int label) {
        int group = None;
        // Box groups have LabelledBy None and so never match a real label. The first radio button
        // after a text creates the group and later ones find it.
        for (int g = 0; g < static_cast<int>(Model.Groups.size()); ++g)
            if (Model.Groups[static_cast<std::size_t>(g)].LabelledBy == label)
                group = g;
        if (group == None) {
            group = static_cast<int>(Model.Groups.size());
            Model.Groups.push_back({Plain(Controls[label].Text), None, label, true, {}});
            Labels.push_back(label);
        }
        // Replaces the box group Describe had set, so a radio button inside a box is a member of
        // its radio group and not of the box's.
        At(radio).Group = group;
    }

    void OrderForReading() {
        // Done after the whole Describe pass, since describing a static text sets its role to Text
        // and would undo an earlier change. A Value that also labels something stays a Value.
        for (int label : Labels)
            if (At(label).Role == AccessibleRole::Text)
                At(label).Role = AccessibleRole::Label;
        std::vector<int> top;
        for (int i = 0; i < Count; ++i)
            if (Box[i] == None)
                top.push_back(i);
        // The boxes are ordered among the unboxed controls, and a box's contents follow it
        // directly, even where a neighbour outside shares their rows.
        for (int i : InLines(top, Controls)) {
            Model.ReadingOrder.push_back(i);
            if (Controls[i].Kind != ControlKind::GroupBox)
                continue;
            std::vector<int> inside;
            for (int j = 0; j < Count; ++j)
                if (Box[j] == i)
                    inside.push_back(j);
            for (int j : InLines(inside, Controls))
                Model.ReadingOrder.push_back(j);
        }
        // Indexing up to Count requires ReadingOrder to hold each control exactly once. Members
        // are filled here rather than in FindBoxes so that they come out in reading order.
        for (int place = 0; place < Count; ++place) {
            const int i = Model.ReadingOrder[static_cast<std::size_t>(place)];
            At(i).Order = place;
            if (At(i).Group != None)
                Model.Groups[static_cast<std::size_t>(At(i).Group)].Members.push_back(i);
        }
    }

    const std::vector<ControlTemplate>& Controls;
    // Must stay declared before Box, whose initial size is computed from it.
    int Count;
    std::vector<int> Box; // the group box around each control, or None
    // Pairs of a box's template index and its group's index.
    std::vector<std::pair<int, int>> BoxGroup;
    // Static texts in use as labels or descriptions, possibly repeated.
    std::vector<int> Labels;
    AccessibilityModel Model;
};

// Does not check the index; callers pass one that Valid accepted or a link stored in the model.
std::string NameNow(const AccessibilityModel& model, int index, const ShownText& shown) {
    const AccessibleControl& c = model.Controls[static_cast<std::size_t>(index)];
    return c.NamedByText ? shown(index) : c.Name;
}

// "НДС 20.00": a control that a label names is said after its name.
std::string NameAndValue(const AccessibilityModel& model, int index, const ShownText& shown) {
    const AccessibleControl& c = model.Controls[static_cast<std::size_t>(index)];
    if (c.LabelledBy == None)
        return shown(index);
    return NameNow(model, c.LabelledBy, shown) + ' ' + shown(index);
}

bool Valid(const AccessibilityModel& model, int index) {
    return index >= 0 && index < static_cast<int>(model.Controls.size());
}

// The separator depends on the text so far, so empty parts at the start leave no separator behind.
std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += between;
        text += part;
    }
    return text;
}

} // namespace

int AccessibilityModel::GroupOfBox(int index) const {
    // Radio groups store NoAccessible as their box, so without the second test a lookup of -1
    // would return one of them.
    for (std::size_t g = 0; g < Groups.size(); ++g)
        if (Groups[g].Box == index && index != NoAccessible)
            return static_cast<int>(g);
    return NoAccessible;
}

AccessibilityModel BuildAccessibilityModel(const DialogTemplate& dialog, DialogUse use) {
    return ModelBuilder(dialog).Build(dialog, use);
}

std::string DescribeShown(const AccessibilityModel& model, std::span<const int> indices,
                          const ShownText& shown) {
    std::vector<std::string> sentences;
    // Indices outside the model are skipped, and with none left the result is an empty string.
    for (int index : indices) {
        if (!Valid(model, index))
            continue;
        const int group = model.GroupOfBox(index);
        if (group == None) {
            sentences.push_back(NameAndValue(model, index, shown) + '.');
            continue;
        }
        // A box stands for its values; the rows' names are said with them, not on their own.
        std::vector<std::string> rows;
        // A text that merely describes check boxes has an empty LabelFor, so it is still said as
        // an entry of its own.
        for (int member : model.Groups[static_cast<std::size_t>(group)].Members)
            if (model.Controls[static_cast<std::size_t>(member)].LabelFor.empty())
                rows.push_back(NameAndValue(model, member, shown));
        sentences.push_back(NameNow(model, index, shown) + ": " + Joined(rows, ", ") + '.');
    }
    return Joined(sentences, " ");
}

std::string DescribeFieldsChange(const AccessibilityModel& model, FieldsChange change,
                                 std::span<const int> indices, const ShownText& shown) {
    std::vector<std::string> fields;
    for (int index : indices)
        if (Valid(model, index))
            fields.push_back(NameAndValue(model, index, shown));
    std::string_view what;
    switch (change) {
    case FieldsChange::Opened:
        what = "Можно изменить";
        break;
    case FieldsChange::Applied:
        what = "Приняты новые значения";
        break;
    case FieldsChange::Restored:
        what = "Возвращены прежние значения";
        break;
    }
    // With no valid field the sentence is just "Можно изменить."; with one it reads "Можно
    // изменить: Ставка НДС, % 20."
    return std::string(what) + (fields.empty() ? "" : ": " + Joined(fields, ", ")) + '.';
}

} // namespace merniks
