#include "platform/NarrowArrangement.h"

#include "platform/TemplateLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace merniks {

namespace {

constexpr int Margin = 6;  // on the left, the right and below
constexpr int Top = 4;     // above the first line
constexpr int Gap = 4;     // between the controls of a line
constexpr int LineGap = 3; // between lines
constexpr int BoxSide = 5, BoxTop = 12, BoxBottom = 6;
// How far from the middle a control may sit and still be the template's centred one.
constexpr int CentreSlack = 6;

bool Tapped(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::Edit ||
           kind == ControlKind::AutoCheckBox || kind == ControlKind::AutoRadioButton;
}

bool TakesItsOwnLine(ControlKind kind) {
    return kind == ControlKind::AutoCheckBox || kind == ControlKind::AutoRadioButton ||
           kind == ControlKind::GroupBox;
}

class Arranger {
public:
    Arranger(const DialogTemplate& dialog, const NarrowRoom& room)
        : Dialog(dialog), Controls(dialog.Controls), Room(room), Out(Controls.size()),
          Box(Controls.size(), -1), LabelCx(Controls.size(), 0) {
        // A control belongs to the first group box that holds it wholly.
        for (std::size_t g = 0; g < Controls.size(); ++g) {
            if (Controls[g].Kind != ControlKind::GroupBox)
                continue;
            for (std::size_t i = 0; i < Controls.size(); ++i)
                if (i != g && Controls[i].Kind != ControlKind::GroupBox && Box[i] < 0 &&
                    Inside(Controls[i], Controls[g]))
                    Box[i] = static_cast<int>(g);
        }
    }

    NarrowLayout Arrange() {
        const int width = std::max(1, Room.Width - 2 * Margin);
        const int bottom = Column(MembersOf(-1), Margin, width, Top, true);
        return {std::move(Out), Room.Width, bottom + Margin};
    }

private:
    struct Size {
        int Cx, Cy;
    };

    std::vector<int> MembersOf(int box) const {
        std::vector<int> members;
        for (std::size_t i = 0; i < Controls.size(); ++i)
            if (Box[i] == box)
                members.push_back(static_cast<int>(i));
        return members;
    }

    DialogRect TextSize(int i) const {
        const auto at = static_cast<std::size_t>(i);
        return at < Room.TextSizes.size() ? Room.TextSizes[at] : DialogRect{};
    }

    // The control's size in a column `width` wide (a group box's is worked out with its members).
    Size SizeOf(int i, int width) const {
        const ControlTemplate& c = Controls[static_cast<std::size_t>(i)];
        const DialogRect text = TextSize(i);
        const int height = std::max(c.Cy, text.Cy);
        const int tapped = Tapped(c.Kind) ? std::max(height, Room.LineHeight) : height;
        switch (c.Kind) {
        case ControlKind::Edit:
            return {std::min(c.Cx, width), tapped};
        case ControlKind::AutoCheckBox:
        case ControlKind::AutoRadioButton:
            return {width, tapped};
        default: {
            if (const int label = LabelCx[static_cast<std::size_t>(i)]; label > 0)
                return {std::min(width, label), height};
            const int needed = text.Cx > 0 ? text.Cx : c.Cx;
            const int cx = std::max(1, std::min(width, std::max(c.Cx, needed)));
            const int lines = (needed + cx - 1) / cx;
            return {cx, c.Kind == ControlKind::StaticText ? height * lines : tapped};
        }
        }
    }

    bool CentredInTemplate(int i) const {
        const ControlTemplate& c = Controls[static_cast<std::size_t>(i)];
        return std::abs(2 * c.X + c.Cx - Dialog.Cx) <= 2 * CentreSlack;
    }

    // Places the controls of one container in the column [left, left + width) from y down;
    // returns the bottom of the last line.
    int Column(const std::vector<int>& indices, int left, int width, int y, bool topLevel) {
        int bottom = y;
        std::vector<int> line;
        int used = 0;
        const auto endLine = [&] {
            if (line.empty())
                return;
            int height = 0;
            for (int i : line)
                height = std::max(height, SizeOf(i, width).Cy);
            int x = left;
            if (topLevel && line.size() == 1 && CentredInTemplate(line.front()))
                x += (width - SizeOf(line.front(), width).Cx) / 2;
            for (int i : line) {
                const Size size = SizeOf(i, width);
                Out[static_cast<std::size_t>(i)] = {x, y + (height - size.Cy) / 2, size.Cx,
                                                    size.Cy};
                x += size.Cx + Gap;
            }
            bottom = y + height;
            y = bottom + LineGap;
            line.clear();
            used = 0;
        };
        const auto add = [&](int i) {
            if (!line.empty())
                used += Gap;
            used += SizeOf(i, width).Cx;
            line.push_back(i);
        };
        const std::vector<std::vector<int>> lines = ReadingLines(indices, Controls);
        AlignLabels(lines, width);
        for (const std::vector<int>& read : lines) {
            for (std::size_t k = 0; k < read.size(); ++k) {
                const int i = read[k];
                const ControlKind kind = KindOf(i);
                if (kind == ControlKind::GroupBox) {
                    endLine();
                    bottom = PlaceBox(i, left, width, y);
                    y = bottom + LineGap;
                    continue;
                }
                // A radio button or a check box takes a line, and so does the text heading them.
                if (TakesItsOwnLine(kind) ||
                    (kind == ControlKind::StaticText && k + 1 < read.size() &&
                     TakesItsOwnLine(KindOf(read[k + 1])))) {
                    endLine();
                    add(i);
                    endLine();
                    continue;
                }
                // A text stays with the control it stands before, where the two fit a line.
                const bool paired = IsLabel(read, k);
                int needed = SizeOf(i, width).Cx;
                if (paired)
                    needed += Gap + SizeOf(read[k + 1], width).Cx;
                if (!line.empty() && used + Gap + needed > width)
                    endLine();
                add(i);
                if (paired) {
                    if (needed > width)
                        endLine();
                    add(read[++k]);
                }
            }
            endLine();
        }
        return bottom;
    }

    ControlKind KindOf(int i) const { return Controls[static_cast<std::size_t>(i)].Kind; }

    // A text that stands before another control of its line (a value, a field, a button), not
    // before one that takes a line of its own.
    bool IsLabel(const std::vector<int>& read, std::size_t k) const {
        return KindOf(read[k]) == ControlKind::StaticText && k + 1 < read.size() &&
               !TakesItsOwnLine(KindOf(read[k + 1]));
    }

    // The texts before their controls in one column take one width, so that the controls after
    // them line up: the widest of their boxes where every pair fits the width so, else the widest
    // of their texts; a pair that fits neither way is left to break.
    void AlignLabels(const std::vector<std::vector<int>>& lines, int width) {
        std::vector<std::pair<int, int>> pairs;
        for (const std::vector<int>& read : lines)
            for (std::size_t k = 0; k < read.size(); ++k)
                if (IsLabel(read, k))
                    pairs.emplace_back(read[k], read[k + 1]);
        int full = 0;
        int tight = 0;
        for (const auto& [label, control] : pairs) {
            full = std::max(full, SizeOf(label, width).Cx);
            const DialogRect text = TextSize(label);
            tight =
                std::max(tight, text.Cx > 0 ? std::min(text.Cx, width) : SizeOf(label, width).Cx);
        }
        const auto fitsAll = [&](int labelCx) {
            return std::all_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
                return labelCx + Gap + SizeOf(pair.second, width).Cx <= width;
            });
        };
        const int chosen = fitsAll(full) ? full : fitsAll(tight) ? tight : 0;
        for (const auto& [label, control] : pairs)
            LabelCx[static_cast<std::size_t>(label)] = chosen;
    }

    int PlaceBox(int box, int left, int width, int y) {
        const int inner = std::max(1, width - 2 * BoxSide);
        const int bottom = Column(MembersOf(box), left + BoxSide, inner, y + BoxTop, false);
        Out[static_cast<std::size_t>(box)] = {left, y, width, bottom + BoxBottom - y};
        return bottom + BoxBottom;
    }

    const DialogTemplate& Dialog;
    const std::vector<ControlTemplate>& Controls;
    const NarrowRoom& Room;
    std::vector<DialogRect> Out;
    std::vector<int> Box;     // the group box around each control, or -1
    std::vector<int> LabelCx; // the width a text before its control takes, where one is set
};

} // namespace

bool NeedsNarrowArrangement(const DialogTemplate& dialog, int width) {
    int right = dialog.Cx;
    for (const ControlTemplate& c : dialog.Controls)
        right = std::max(right, c.X + c.Cx);
    return right > width;
}

NarrowLayout ArrangeNarrow(const DialogTemplate& dialog, const NarrowRoom& room) {
    return Arranger(dialog, room).Arrange();
}

} // namespace merniks
