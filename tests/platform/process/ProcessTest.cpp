// Programs start with exactly the arguments given (no shell), in the folder given, with no
// descriptor of ours but the standard ones; waiting reports exit codes, signals and time-outs;
// detached programs run on their own.
#include "platform/process/Process.h"

#include "platform/fs/ProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace stdfs = std::filesystem;
using namespace platform::process;
using platform::fs::ProgramPath;
using tests::support::TempProgramFolder;
using namespace std::chrono_literals;

// ARGDUMP_PATH is a macro the build has to define as a string literal; an array cannot be
// initialised from a pointer.
constexpr char kArgDump[] = ARGDUMP_PATH;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        // The old text is copied before setenv, because the pointer getenv returned may no longer
        // hold once the variable changes. A variable that was not set leaves old_ without a value,
        // which differs from one set to an empty text.
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // An absent variable is removed again rather than set to "", since ArgDump asks only whether
    // ARGDUMP_ABORT exists and would abort on an empty one too.
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, over whatever had been set meanwhile.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Borrowed, not copied: the text must outlive this object, as the literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

// The records ArgDump wrote: its current folder, then its arguments. Waits (up to a minute, for a
// busy machine) for a detached run to write them.
std::vector<std::string> ReadDump(const stdfs::path& file)
{
    // 6000 rounds of 10 ms make the minute. Existence is enough to wait for, because ArgDump
    // renames a finished file into place. If none appears, the result is an empty list.
    for (int i = 0; i < 6000 && !stdfs::exists(file); ++i)
        std::this_thread::sleep_for(10ms);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> records;
    std::size_t start = 0;
    // Each record ends with a NUL, so an empty argument survives: "/t\0a\0\0" gives "/t", "a" and
    // "". Text after the last NUL would be dropped.
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        records.push_back(bytes.substr(start, end - start));
    return records;
}

// Polls every 10 ms and looks at the process before the clock, so one that has already ended
// counts even when the limit has passed.
bool EndsWithin(ProcessId pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (IsRunning(pid)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A shell would split, expand, unquote or drop most of these. No argument can contain a NUL, so
// the records of the dump stay unambiguous.
const std::vector<std::string> kTrickyArguments = {
    "a b", "\"quoted\"", "'single'", "$HOME", "*", "", "; rm -rf x", "a\\b", "乗床.c3d", "-n", "line\nbreak",
};

// The order of the members matters: dump is built from prog, and out from dump. They are destroyed
// in reverse, so ARGDUMP_OUT is restored before the folder object goes.
class ProcessTest : public testing::Test {
protected:
    TempProgramFolder prog;
    stdfs::path dump = prog.Path() / "dump.bin";
    ScopedEnv out{"ARGDUMP_OUT", dump.string()};
};

TEST_F(ProcessTest, RunAndWaitReportsHowTheProgramEnded)
{
    prog.WriteBytes("\\notes.txt", "not a program");
    struct Case {
        std::string program;
        RunStatus status;
        int exitCode;
    };
    // A name without a slash, such as "true", is looked up in PATH. A program that cannot be
    // started must give NotStarted with -1, not an exit code that a real program could also
    // return.
    const Case cases[] = {
        {"/bin/true", RunStatus::Exited, 0},
        {"/bin/false", RunStatus::Exited, 1},
        {"true", RunStatus::Exited, 0},
        {"/bin/no-such-program", RunStatus::NotStarted, -1},
        {"no-such-program-in-path", RunStatus::NotStarted, -1},
        {ProgramPath("\\notes.txt"), RunStatus::NotStarted, -1},
        {ProgramPath(""), RunStatus::NotStarted, -1},
        {"", RunStatus::NotStarted, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const RunResult result = RunAndWait(c.program, {});
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.exitCode, c.exitCode);
    }

    const ScopedEnv exitCode("ARGDUMP_EXIT", "7");
    EXPECT_EQ(RunAndWait(kArgDump, {}).exitCode, 7);
    // ARGDUMP_EXIT is still 7 here, but ArgDump tests for the abort first. For a crashed program
    // exitCode carries the signal number.
    const ScopedEnv crash("ARGDUMP_ABORT", "1");
    const RunResult crashed = RunAndWait(kArgDump, {});
    EXPECT_EQ(crashed.status, RunStatus::Crashed);
    EXPECT_EQ(crashed.exitCode, SIGABRT);
}

TEST_F(ProcessTest, ArgumentsAndWorkingFolderArriveUnchanged)
{
    const stdfs::path temp = prog.MakeFolder("\\Temp");
    // The folder is asked for as \TEMP but exists as Temp; the child must report the spelling on
    // disk.
    const RunResult result = RunAndWait(kArgDump, kTrickyArguments, ProgramPath("\\TEMP"));
    ASSERT_TRUE(result.Succeeded());
    std::vector<std::string> expected = {temp.string()};
    expected.insert(expected.end(), kTrickyArguments.begin(), kTrickyArguments.end());
    EXPECT_EQ(ReadDump(dump), expected);

    // A missing working folder stops the start; the program must not run in some other folder
    // instead.
    EXPECT_EQ(RunAndWait(kArgDump, {}, ProgramPath("\\missing")).status, RunStatus::NotStarted);
}

TEST_F(ProcessTest, FindsTheProgramByItsPathTextWithoutCase)
{
    const stdfs::path copy = prog.MakeFolder("\\Render") / "Render";
    // copy_file carries the permission bits over, so the copy can be executed.
    stdfs::copy_file(kArgDump, copy);
    EXPECT_TRUE(RunAndWait(ProgramPath("\\render\\render"), {"x"}).Succeeded());
    EXPECT_EQ(ReadDump(dump).back(), "x");
}

TEST_F(ProcessTest, TimeOutKillsTheProgram)
{
    // Were the program not killed, the wait would last its ten minutes, past the test's limit.
    // The shell becomes the sleeper: when it got as far as writing its id, that process is gone.
    const stdfs::path idFile = prog.Path() / "sleeper.pid";
    // The first argument after the script becomes $0, here the id file. exec keeps the process id,
    // so the id the shell wrote is that of the sleeper.
    const RunResult result =
        RunAndWait("/bin/sh", {"-c", "echo $$ > \"$0\" && exec /bin/sleep 600", idFile.string()}, {}, 200ms);
    EXPECT_EQ(result.status, RunStatus::TimedOut);
    std::ifstream in(idFile);
    // If the kill came before the shell wrote its id, nothing can be read and there is no process
    // to check.
    if (long id = 0; in >> id) {
        EXPECT_FALSE(IsRunning(static_cast<ProcessId>(id)));
    }
    EXPECT_TRUE(RunAndWait("/bin/sleep", {"0"}, {}, 60s).Succeeded());
}

TEST_F(ProcessTest, DetachedProgramsRunOnTheirOwn)
{
    const stdfs::path folder = prog.MakeFolder("\\Elements");
    const std::optional<ProcessId> pid = Start(kArgDump, kTrickyArguments, ProgramPath("\\elements"));
    ASSERT_TRUE(pid);
    std::vector<std::string> expected = {folder.string()};
    expected.insert(expected.end(), kTrickyArguments.begin(), kTrickyArguments.end());
    // The test never waits on the child itself, so IsRunning has to report a finished child as
    // gone.
    EXPECT_TRUE(EndsWithin(*pid, 60s));
    EXPECT_EQ(ReadDump(dump), expected);

    const std::optional<ProcessId> sleeper = Start("/bin/sleep", {"30"});
    ASSERT_TRUE(sleeper);
    EXPECT_TRUE(IsRunning(*sleeper));
    ::kill(static_cast<pid_t>(*sleeper), SIGKILL);
    EXPECT_TRUE(EndsWithin(*sleeper, 60s));

    // Although nobody waits for a detached program, a failed start must still reach the caller, as
    // an empty optional.
    EXPECT_FALSE(Start("/bin/no-such-program", {}));
    EXPECT_FALSE(Start(kArgDump, {}, ProgramPath("\\missing")));
}

TEST_F(ProcessTest, ProgramsGetNoDescriptorOfOurs)
{
    // A descriptor a library opened without close-on-exec.
    const int opened = ::open(prog.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(opened, 0);
    // dup2 never copies the close-on-exec flag, so descriptor 100 would pass into a child unless
    // the starting code closes it.
    const int inherited = ::dup2(opened, 100);
    ASSERT_EQ(inherited, 100);
    ScopedEnv check("ARGDUMP_FD", "100");
    const stdfs::path folder = prog.MakeFolder("\\Work");
    // Two records only: had the child received descriptor 100, ArgDump would have added a third,
    // "open".
    const std::vector<std::string> expected = {folder.string(), "x"};

    EXPECT_TRUE(RunAndWait(kArgDump, {"x"}, ProgramPath("\\Work")).Succeeded());
    EXPECT_EQ(ReadDump(dump), expected);
    // Without this, ReadDump could return the first run's equal records at once and prove nothing
    // about Start.
    stdfs::remove(dump);
    const std::optional<ProcessId> pid = Start(kArgDump, {"x"}, ProgramPath("\\Work"));
    ASSERT_TRUE(pid);
    EXPECT_TRUE(EndsWithin(*pid, 60s));
    EXPECT_EQ(ReadDump(dump), expected);
    ::close(inherited);
    ::close(opened);
}

TEST(Process, IsRunningAnswersOnlyForRealProcessIds)
{
    EXPECT_TRUE(IsRunning(::getpid()));
    // To kill(), 0 and -1 mean groups of processes, so a bare probe with them could succeed. 1 <<
    // 40 has 32 zero low bits and would become 0 if cut to a 32-bit id.
    EXPECT_FALSE(IsRunning(0));
    EXPECT_FALSE(IsRunning(-1));
    EXPECT_FALSE(IsRunning(std::int64_t{1} << 40));
}

TEST_F(ProcessTest, OpenWithDesktopHandsXdgOpenOneResolvedTarget)
{
    // A stand-in xdg-open first in PATH records what it is given.
    const stdfs::path bin = prog.MakeFolder("\\bin");
    stdfs::copy_file(kArgDump, bin / "xdg-open");
    const char* path = std::getenv("PATH");
    const ScopedEnv searchPath("PATH", bin.string() + ":" + (path ? path : "/usr/bin:/bin"));

    const stdfs::path report = prog.WriteBytes("\\Report\\Report.htm", "<html/>");
    ASSERT_TRUE(OpenWithDesktop(ProgramPath("\\report\\REPORT.HTM")));
    const std::vector<std::string> records = ReadDump(dump);  // its folder, then the arguments
    // One record for the folder and one for the target: nothing else was passed, and the path was
    // not split.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], report.string());
    stdfs::remove(dump);

    const std::string url = "https://example.com/a b?x=1&y=$2";
    ASSERT_TRUE(OpenWithDesktop(url));
    EXPECT_EQ(ReadDump(dump).back(), url);

    {
        // Watched, xdg-open's answer that no program can show the target comes back.
        const ScopedEnv noBrowser("ARGDUMP_EXIT", "3");
        const std::optional<ProcessId> child = OpenWithDesktopWatched(url);
        ASSERT_TRUE(child);
        std::optional<RunResult> end;
        // 600 rounds of 100 ms give the child a minute; EndOf yields no value until the end is
        // known.
        for (int i = 0; i < 600 && !(end = EndOf(*child)); ++i)
            std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(end);
        EXPECT_EQ(end->exitCode, 3);
        EXPECT_EQ(ReadDump(dump).back(), url);
        EXPECT_FALSE(OpenWithDesktopWatched(ProgramPath("\\report\\missing.htm")));
    }
    EXPECT_FALSE(OpenWithDesktop(ProgramPath("\\report\\missing.htm")));
    EXPECT_FALSE(OpenWithDesktop("C:\\missing.htm"));
    // Handed on, a text with a leading dash would look like an option to xdg-open.
    EXPECT_FALSE(OpenWithDesktop("-x"));
}

}  // namespace
