/*
 * Sorts and groups controls by index only: the vector of controls stays as it is, and the lists
 * returned hold positions in it. The sort by Y must come first, because the scan that gathers a
 * line looks no further than the next index. Each finished line is then sorted again by X.
 */
#include "platform/TemplateLines.h"

#include <algorithm>
#include <cstddef>

namespace merniks {

namespace {

// Stable by one coordinate, by insertion: a dialog has a few dozen controls, and the library's
// stable sort is a few kilobytes of code in each program.
void SortStably(std::vector<int>& indices, const std::vector<ControlTemplate>& controls,
                int ControlTemplate::*coordinate) {
    // Only a strictly smaller coordinate moves forward, so ties keep the order they came in.
    for (std::size_t i = 1; i < indices.size(); ++i)
        for (std::size_t j = i;
             j > 0 && controls[indices[j]].*coordinate < controls[indices[j - 1]].*coordinate; --j)
            std::swap(indices[j], indices[j - 1]);
}

} // namespace

bool Inside(const ControlTemplate& inner, const ControlTemplate& outer) {
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Cx <= outer.X + outer.Cx &&
           inner.Y + inner.Cy <= outer.Y + outer.Cy;
}

std::vector<std::vector<int>> ReadingLines(std::vector<int> indices,
                                           const std::vector<ControlTemplate>& controls) {
    SortStably(indices, controls, &ControlTemplate::Y);
    std::vector<std::vector<int>> lines;
    std::size_t start = 0;
    while (start < indices.size()) {
        // With Y 10 and Cy 8 the bottom is 18: a control at Y 17 with Cy 12 joins and moves it to
        // 29, and one at Y 29 starts the next line.
        int bottom = controls[indices[start]].Y + controls[indices[start]].Cy;
        std::size_t end = start + 1;
        while (end < indices.size() && controls[indices[end]].Y < bottom) {
            bottom = std::max(bottom, controls[indices[end]].Y + controls[indices[end]].Cy);
            ++end;
        }
        std::vector<int> line(indices.begin() + static_cast<std::ptrdiff_t>(start),
                              indices.begin() + static_cast<std::ptrdiff_t>(end));
        SortStably(line, controls, &ControlTemplate::X);
        lines.push_back(std::move(line));
        start = end;
    }
    return lines;
}

} // namespace merniks
