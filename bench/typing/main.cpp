// Typing benchmark: the real program's resident memory before and after cycles of Ctrl+A and
// eight digit keys in the amount field, as a user retypes an amount. An edit field that keeps
// more than one level of undo grows here; one that keeps one stays flat.
// Usage: merniks-typing-bench [cycles]   (default 10,000)

#include "app/MyApp.h"
#include "platform/robot/Robot.h"
#include "resources/ControlIds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The process's resident set in kB, from the kernel's own account; 0 where there is none.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const long cycles = argc > 1 ? std::max(1L, std::atol(argv[1])) : 10'000;
    int failures = 0;
    long before = 0;
    long after = 0;
    std::string last;
    merniks::RunWithRobot(
        [] {
            merniks::MyApp app;
            app.SetCmdShow(merniks::ShowNormal);
            return app.Run();
        },
        [&](merniks::Robot& robot) {
            const merniks::Chord ctrl{.Ctrl = true};
            robot.TypeText(merniks::IdAmountEdit, "1");
            const auto cycle = [&](long i) {
                robot.PressChord(ctrl, "a");
                robot.TypeKeys(std::to_string(10'000'000 + i % 90'000'000));
            };
            // The first cycles warm every path up before the first figure.
            for (long i = 0; i < 100; ++i)
                cycle(i);
            before = ResidentKilobytes();
            for (long i = 0; i < cycles; ++i)
                cycle(i);
            last = robot.Text(merniks::IdAmountEdit);
            after = ResidentKilobytes();
        },
        [&](const std::string& message) {
            ++failures;
            std::fprintf(stderr, "robot: %s\n", message.c_str());
        });
    std::printf(
        "| cycles | RSS before, kB | RSS after, kB | growth, kB | per 1,000 cycles, kB |\n");
    std::printf("|---:|---:|---:|---:|---:|\n");
    std::printf("| %ld | %ld | %ld | %ld | %.1f |\n", cycles, before, after, after - before,
                static_cast<double>(after - before) * 1000.0 / static_cast<double>(cycles));
    std::printf("\nEach cycle is Ctrl+A and eight digit keys in the amount field; the field ends "
                "with \"%s\".\n",
                last.c_str());
    return failures == 0 ? 0 : 1;
}
