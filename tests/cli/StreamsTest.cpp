// merniks-calc as a process among others: it stops at once when its output cannot be written,
// and answers each line when a program or a person waits for the answer.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace merniks {
namespace {

// A run that has not ended by then never will: the test fails instead of hanging.
constexpr auto Patience = std::chrono::seconds(20);

struct Pipe {
    int Read = -1;
    int Write = -1;
    Pipe() {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        Read = ends[0];
        Write = ends[1];
    }
};

// Starts merniks-calc with args; a descriptor of -1 is left closed in it.
pid_t Start(const std::vector<std::string>& args, int in, int out, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int targets[] = {0, 1, 2};
    const int sources[] = {in, out, err};
    for (const int target : targets) {
        if (sources[target] < 0)
            posix_spawn_file_actions_addclose(&actions, target);
        else
            posix_spawn_file_actions_adddup2(&actions, sources[target], target);
    }
    std::vector<std::string> all = {MERNIKS_CALC};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, MERNIKS_CALC, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or -1 when the run had to be ended.
int Finish(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(int fd) {
    std::string text;
    char block[4096];
    for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(got));
    return text;
}

// Text from fd until it holds lines line feeds, or until the patience runs out.
std::string ReadLines(int fd, int lines) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::count(text.begin(), text.end(), '\n') < lines &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char block[256];
        const ssize_t got = read(fd, block, sizeof block);
        if (got <= 0)
            break;
        text.append(block, static_cast<std::size_t>(got));
    }
    return text;
}

// "100\n" for ever, as yes(1) writes it, until the reader goes away.
class EndlessInput {
public:
    EndlessInput() {
        Writer = std::thread([this] {
            std::string lines;
            for (int i = 0; i < 1024; ++i)
                lines += "100\n";
            while (!Stop && write(Lines.Write, lines.data(), lines.size()) > 0) {
            }
        });
    }
    ~EndlessInput() {
        Stop = true;
        close(Lines.Read);
        Writer.join();
        close(Lines.Write);
    }
    int ReadEnd() const { return Lines.Read; }

private:
    Pipe Lines;
    std::atomic<bool> Stop = false;
    std::thread Writer;
};

enum class Sink { DevFull, Closed, PipeWithoutReader };

struct FailedWriteCase {
    const char* Name;
    Sink To;
    std::string Reason;
};

class FailedWrite : public ::testing::TestWithParam<FailedWriteCase> {};

TEST_P(FailedWrite, EndsTheRunWhateverInputIsLeft) {
    // SIGPIPE ignored, as some shells and servers leave it: then the write itself fails. Left
    // so, since the feeding thread meets the same closed pipe.
    std::signal(SIGPIPE, SIG_IGN);
    EndlessInput input;
    Pipe errors;
    int out = -1;
    Pipe noReader;
    if (GetParam().To == Sink::DevFull)
        out = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (GetParam().To == Sink::PipeWithoutReader)
        out = noReader.Write;
    close(noReader.Read);
    const pid_t pid = Start({"--format", "csv"}, input.ReadEnd(), out, errors.Write);
    close(errors.Write);
    const int status = Finish(pid);
    EXPECT_EQ(status, 3) << "-1: still running after " << Patience.count() << " s";
    EXPECT_EQ(ReadAll(errors.Read),
              "merniks-calc: cannot write the output: " + GetParam().Reason + "\n");
    close(errors.Read);
    close(noReader.Write);
    if (GetParam().To == Sink::DevFull)
        close(out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    ::testing::Values(FailedWriteCase{"DevFull", Sink::DevFull, "No space left on device"},
                      FailedWriteCase{"ClosedOutput", Sink::Closed, "Bad file descriptor"},
                      FailedWriteCase{"PipeWithoutReader", Sink::PipeWithoutReader, "Broken pipe"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A terminal's end: the program's side and the side a person types at.
struct Terminal {
    int Person = -1;
    int Program = -1;
    Terminal() {
        Person = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(Person, 0);
        EXPECT_EQ(grantpt(Person), 0);
        EXPECT_EQ(unlockpt(Person), 0);
        Program = open(ptsname(Person), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(Program, 0);
    }
    ~Terminal() {
        close(Program);
        close(Person);
    }
};

enum class Waiting { CoprocessWithUnbuffered, TerminalInput, TerminalOutput };

class EachLine : public ::testing::TestWithParam<Waiting> {};

// Each answer comes while its input stays open, as a coprocess or a person waits for it.
TEST_P(EachLine, IsAnsweredBeforeTheNext) {
    Pipe input;
    Pipe output;
    Terminal terminal;
    std::vector<std::string> args = {"--format", "csv", "--direct"};
    int in = input.Read;
    int out = output.Write;
    int typeAt = input.Write;
    int readAt = output.Read;
    if (GetParam() == Waiting::CoprocessWithUnbuffered)
        args.push_back("-u");
    if (GetParam() == Waiting::TerminalInput) {
        in = terminal.Program;
        typeAt = terminal.Person;
    }
    if (GetParam() == Waiting::TerminalOutput) {
        out = terminal.Program;
        readAt = terminal.Person;
    }
    const pid_t pid = Start(args, in, out, STDERR_FILENO);
    // The header and the answer to the first line, then the second answer.
    ASSERT_EQ(write(typeAt, "100\n", 4), 4);
    std::string got = ReadLines(readAt, 2);
    ASSERT_EQ(write(typeAt, "5\n", 2), 2);
    got += ReadLines(readAt, 1);
    // A terminal ends lines with CR LF.
    std::erase(got, '\r');
    EXPECT_NE(got.find("direct_net,direct_vat,direct_sales_tax,direct_gross\n"), std::string::npos)
        << got;
    EXPECT_NE(got.find("100.00,20.00,6.00,126.00\n"), std::string::npos) << got;
    EXPECT_NE(got.find("5.00,1.00,0.30,6.30\n"), std::string::npos) << got;
    if (GetParam() == Waiting::TerminalInput) {
        ASSERT_EQ(write(typeAt, "\x04", 1), 1); // Ctrl+D
    }
    close(input.Write);
    EXPECT_EQ(Finish(pid), 0);
    close(input.Read);
    close(output.Read);
    close(output.Write);
}

INSTANTIATE_TEST_SUITE_P(Cases, EachLine,
                         ::testing::Values(Waiting::CoprocessWithUnbuffered, Waiting::TerminalInput,
                                           Waiting::TerminalOutput),
                         [](const auto& info) {
                             switch (info.param) {
                             case Waiting::CoprocessWithUnbuffered:
                                 return "CoprocessWithUnbuffered";
                             case Waiting::TerminalInput:
                                 return "TerminalInput";
                             case Waiting::TerminalOutput:
                                 return "TerminalOutput";
                             }
                             return "";
                         });

} // namespace
} // namespace merniks
