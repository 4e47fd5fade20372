// Paste benchmark: how long the real program takes to paste texts of digits from 1 byte to 1 MB
// into each edit field, through the clipboard and Ctrl+V as a user does. Prints a Markdown
// table; each figure is the median and the slowest of its rounds, in milliseconds of wall time
// on the driving side, from the click into the field until the field shows the kept text.
// Usage: merniks-paste-bench [rounds [largest]]   (default 7 rounds, sizes up to 1 MB)

#include "app/MyApp.h"
#include "platform/robot/Robot.h"
#include "resources/ControlIds.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using merniks::Robot;

struct Field {
    int Id;
    const char* Name;
};

constexpr std::array<Field, 3> Fields{{{merniks::IdAmountEdit, "amount"},
                                       {merniks::IdVatRateEdit, "VAT rate"},
                                       {merniks::IdSalesTaxRateEdit, "sales tax rate"}}};
constexpr std::array<std::size_t, 7> Sizes{1, 5'000, 10'000, 20'000, 40'000, 100'000, 1'000'000};

// Empties the field with the keyboard, as FormRobot does in the tests.
void Clear(Robot& robot, int id) {
    const std::size_t length = robot.Text(id).size();
    robot.Click(id);
    robot.PressKey(merniks::Key::End);
    for (std::size_t i = 0; i < length; ++i)
        robot.PressKey(merniks::Key::Backspace);
}

double PasteMilliseconds(Robot& robot, int id, const std::string& text) {
    Clear(robot, id);
    const auto start = std::chrono::steady_clock::now();
    robot.Paste(id, text);
    const std::string kept = robot.Text(id); // the paste is over once the field answers
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (kept.empty() || text.compare(0, kept.size(), kept) != 0)
        std::fprintf(stderr, "paste of %zu bytes kept \"%s\"\n", text.size(), kept.c_str());
    return took.count();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::size_t largest = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : Sizes.back();
    std::vector<std::size_t> sizes;
    std::copy_if(Sizes.begin(), Sizes.end(), std::back_inserter(sizes),
                 [&](std::size_t size) { return size <= largest; });
    int failures = 0;
    // samples[field][size] holds one figure a round
    std::vector<std::vector<std::vector<double>>> samples(
        Fields.size(), std::vector<std::vector<double>>(sizes.size()));
    merniks::RunWithRobot(
        [] {
            merniks::MyApp app;
            app.SetCmdShow(merniks::ShowNormal);
            return app.Run();
        },
        [&](Robot& robot) {
            robot.Click(merniks::IdChangeRatesButton); // opens the rate fields
            for (int round = 0; round < rounds; ++round)
                for (std::size_t f = 0; f < Fields.size(); ++f)
                    for (std::size_t s = 0; s < sizes.size(); ++s)
                        samples[f][s].push_back(
                            PasteMilliseconds(robot, Fields[f].Id, std::string(sizes[s], '7')));
        },
        [&](const std::string& message) {
            ++failures;
            std::fprintf(stderr, "robot: %s\n", message.c_str());
        });

    std::printf("| field \\ paste of |");
    for (const std::size_t size : sizes)
        std::printf(" %zu B |", size);
    std::printf("\n|---|");
    for (std::size_t s = 0; s < sizes.size(); ++s)
        std::printf("---:|");
    std::printf("\n");
    for (std::size_t f = 0; f < Fields.size(); ++f) {
        std::printf("| %s |", Fields[f].Name);
        for (std::vector<double>& figures : samples[f]) {
            std::sort(figures.begin(), figures.end());
            if (figures.empty())
                std::printf(" – |");
            else
                std::printf(" %.1f (%.1f) |", figures[figures.size() / 2], figures.back());
        }
        std::printf("\n");
    }
    std::printf("\nms, median (slowest) of %d rounds; 1 B is the robot's own cost of a paste.\n",
                rounds);
    return failures == 0 ? 0 : 1;
}
