// Reads the watcher's lines of an interleaved run and prints medians and per-round ratios as a
// Markdown table.
//
// Usage: merniks-bench-table OURS BARE < runs
// Each input line: LABEL ROUND map_ms first_frame_ms rss_kib cpu_ms cpu_ticks_ms damaged_px
#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Names, units and the values stored for each line share this order; a new figure has to be added
// to all of them.
constexpr std::size_t FigureCount = 4;
using Figures = std::array<double, FigureCount>; // map ms, first frame ms, RSS MiB, CPU ms
constexpr std::array<const char*, FigureCount> FigureNames{"map", "first frame", "RSS", "CPU"};
constexpr std::array<const char*, FigureCount> FigureUnits{"ms", "ms", "MiB", "ms"};
// What start-up should reach against the bare window, as medians of the rounds' ratios.
constexpr std::size_t FirstFrame = 1, Rss = 2;
// Upper limits: a ratio equal to its target still meets it.
constexpr double FirstFrameTarget = 0.95, RssTarget = 0.99;

// Takes a copy, so that sorting leaves the caller's rounds in order. {3, 1, 2} gives 2, {4, 1, 3,
// 2} gives 2.5, and no values give 0.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Picks one figure out of each round, keeping the order of the rounds.
std::vector<double> Column(const std::vector<Figures>& rows, std::size_t figure) {
    std::vector<double> column;
    for (const Figures& row : rows)
        column.push_back(row[figure]);
    return column;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: merniks-bench-table OURS BARE < runs\n");
        return 2;
    }
    const std::string ours = argv[1];
    const std::string bare = argv[2];

    // Rounds in which both programs gave a figure, by round number.
    std::map<std::string, std::map<int, Figures>> byLabel;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream fields(line);
        std::string label;
        int round = 0;
        double map = 0, frame = 0, rssKiB = 0, cpu = 0;
        // A line without six readable leading fields is skipped, and the last two columns are not
        // read. A repeated label and round replaces the earlier figures. Memory goes from KiB to
        // MiB, so 51200 becomes 50.
        if (fields >> label >> round >> map >> frame >> rssKiB >> cpu)
            byLabel[label][round] = {map, frame, rssKiB / 1024, cpu};
    }
    std::vector<Figures> ourRows, bareRows, ratios;
    // Looking up an absent label creates an empty entry, which ends in the message about no common
    // round. The lookups of the other label inside the loop may insert too, but std::map keeps
    // references to existing entries valid.
    for (const auto& [round, ourFigures] : byLabel[ours]) {
        const auto other = byLabel[bare].find(round);
        if (other == byLabel[bare].end())
            continue;
        Figures ratio{};
        // Guards the division: where the bare figure is not positive, the ratio is recorded as 0.
        for (std::size_t i = 0; i < FigureCount; ++i)
            ratio[i] = other->second[i] > 0 ? ourFigures[i] / other->second[i] : 0;
        ourRows.push_back(ourFigures);
        bareRows.push_back(other->second);
        ratios.push_back(ratio);
    }
    // Past this point there is at least one ratio, which the dereferenced min_element and
    // max_element below rely on.
    if (ratios.empty()) {
        std::fprintf(stderr, "merniks-bench-table: no round has both %s and %s\n", ours.c_str(),
                     bare.c_str());
        return 1;
    }

    std::printf("| figure (median of %zu rounds) | %s | %s | %s / %s, median of rounds | "
                "range of rounds |\n",
                ratios.size(), ours.c_str(), bare.c_str(), ours.c_str(), bare.c_str());
    std::printf("|---|---:|---:|---:|---:|\n");
    for (std::size_t i = 0; i < FigureCount; ++i) {
        // The ratio is taken within each round and only then reduced to a median. With ours at 10,
        // 40, 30 and bare at 20, 20, 30 the ratios are 0.5, 2 and 1, so the median is 1, while the
        // two medians, 30 and 20, would give 1.5.
        const std::vector<double> ratio = Column(ratios, i);
        std::printf("| %s, %s | %.1f | %.1f | %.3f | %.3f – %.3f |\n", FigureNames[i],
                    FigureUnits[i], Median(Column(ourRows, i)), Median(Column(bareRows, i)),
                    Median(ratio), *std::min_element(ratio.begin(), ratio.end()),
                    *std::max_element(ratio.begin(), ratio.end()));
    }

    // The comparison uses the unrounded value: 0.9502 prints as 0.950 and still counts as not met.
    const double frameRatio = Median(Column(ratios, FirstFrame));
    const double rssRatio = Median(Column(ratios, Rss));
    std::printf("\nTargets: first frame %.3f (at most %.2f: %s), RSS %.3f (at most %.2f: %s).\n",
                frameRatio, FirstFrameTarget, frameRatio <= FirstFrameTarget ? "met" : "not met",
                rssRatio, RssTarget, rssRatio <= RssTarget ? "met" : "not met");

    std::printf("\n| round | map | first frame | RSS | CPU |\n|---:|---:|---:|---:|---:|\n");
    // Rows are numbered by position among the paired rounds: if only rounds 1 and 3 have both
    // programs, they print as 1 and 2.
    for (std::size_t r = 0; r < ratios.size(); ++r)
        std::printf("| %zu | %.3f | %.3f | %.3f | %.3f |\n", r + 1, ratios[r][0], ratios[r][1],
                    ratios[r][2], ratios[r][3]);
    // A missed target is only reported; it does not change the exit code.
    return 0;
}
