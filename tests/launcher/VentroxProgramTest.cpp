// The real ventrox, copied into a temporary install folder beside a stand-in rolvenk3d that
// records its words: a link starts it there with those words, a refused link starts nothing and
// tells why on standard error (a closed one ends no run but gives its own status); registration
// writes and removes the desktop entry and the default handler under temporary XDG folders.
#include "tests/support/TempProgramFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class VentroxProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(VENTROX_PATH, Install() / "ventrox");
        // The stand-in writes its folder and words once they are all there (a rename is atomic).
        std::ofstream(Install() / "rolvenk3d")
            << "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > argv.tmp && mv argv.tmp argv.txt\n";
        fs::permissions(Install() / "rolvenk3d", fs::perms(0755));
        std::ofstream(Install() / "webconfig.ini") << "HostName=127.0.0.1:8123\n";
    }

    [[nodiscard]] fs::path Install() const { return install.Path(); }

    struct Run {
        int exitCode = -1;
        std::string standardError;
    };

    Run Ventrox(const QString& argument)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display: messages go to standard error; no desktop: xdg-mime writes the generic file.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "DESKTOP_SESSION"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((xdg.Path() / "data").string()));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((xdg.Path() / "config").string()));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString((Install() / "ventrox").string()), {argument});
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), process.readAllStandardError().toStdString()};
    }

    // The stand-in runs detached: its record appears once it has run.
    [[nodiscard]] std::string StartedWith()
    {
        const fs::path record = Install() / "argv.txt";
        for (int i = 0; i < 1200 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return ReadAll(record);
    }

    tests::support::TempFolder install;
    tests::support::TempFolder xdg;
};

TEST_F(VentroxProgramTest, LinkStartsTheProgramBesideIt)
{
    const Run run = Ventrox(QStringLiteral("rolvenk3d:dedivu3v?data=%20rolvenk3d%20url%3Dhttp%3A%2F%2F127.0.0.1%3A8123"
                                           "%2Fqvd%2Fa.cfd%26action%3D1%26%20customerId%3D42"));
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(StartedWith(),
              fs::canonical(Install()).string() + "\nurl=http://127.0.0.1:8123/qvd/a.cfd&action=1&\ncustomerId=42\n");
}

TEST_F(VentroxProgramTest, RefusedLinksStartNothing)
{
    for (const char* link : {"rolvenk3d:dedivu3v?data=..%2F..%2Fbin%2Fsh", "rolvenk3d:dedivu3v?data=paverly",
                             "rolvenk3d:dedivu3v?data=rolvenk3d+-platformpluginpath+x",
                             "rolvenk3d:dedivu3v?data=rolvenk3d+url=http://127.0.0.1:8124/a.cfd"}) {
        SCOPED_TRACE(link);
        const Run run = Ventrox(QString::fromLatin1(link));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.standardError.find("Rolvenk家居软件没有正确安装。"), std::string::npos) << run.standardError;
    }
    // Another command word is ignored without a word.
    const Run other = Ventrox(QStringLiteral("rolvenk3d:DEDIVU3V?data=rolvenk3d"));
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_EQ(other.standardError, "");
    EXPECT_FALSE(fs::exists(Install() / "argv.txt"));
}

// A refusal told on a standard error whose reader has gone: ventrox is not killed by SIGPIPE but
// ends with the status of an output that could not be written.
TEST_F(VentroxProgramTest, AClosedOutputIsReportedNotFatal)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text(*variable);
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY="))
            variables.emplace_back(text);
    }
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const std::string program = (Install() / "ventrox").string();
    std::string link = "rolvenk3d:dedivu3v?data=paverly";
    char* arguments[] = {const_cast<char*>(program.c_str()), link.data(), nullptr};

    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::execve(arguments[0], arguments, environment.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

TEST_F(VentroxProgramTest, RegistersAndUnregistersAsTheSchemeHandler)
{
    const fs::path desktop = xdg.Path() / "data/applications/ventrox.desktop";
    const fs::path list = xdg.Path() / "config/mimeapps.list";
    fs::create_directories(list.parent_path());
    std::ofstream(list) << "[Default Applications]\ntext/html=firefox.desktop\n";

    const Run registered = Ventrox(QStringLiteral("--register"));
    EXPECT_EQ(registered.exitCode, 0) << registered.standardError;
    const std::string entry = ReadAll(desktop);
    EXPECT_NE(entry.find("MimeType=x-scheme-handler/rolvenk3d;\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Exec=\"" + fs::canonical(Install()).string() + "/ventrox\" %u\n"), std::string::npos) << entry;
    const std::string defaults = ReadAll(list);
    EXPECT_NE(defaults.find("x-scheme-handler/rolvenk3d=ventrox.desktop"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find("text/html=firefox.desktop"), std::string::npos);

    const Run unregistered = Ventrox(QStringLiteral("--unregister"));
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.standardError;
    EXPECT_FALSE(fs::exists(desktop));
    const std::string after = ReadAll(list);
    EXPECT_EQ(after.find("rolvenk3d"), std::string::npos) << after;
    EXPECT_NE(after.find("text/html=firefox.desktop"), std::string::npos);
}

}  // namespace
