// A web page's link through the real ventrox of the program folder: it starts the real rolvenk3d
// beside it, in that folder, with the page's design address and customer as its words, and the
// design program comes up on the X server; a refused link shows its message box instead.
// Pictures of both windows are saved in the build tree.
#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpEvents.h"
#include "tests/support/X11Gestures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> CommandLine(pid_t pid)
{
    std::vector<std::string> words;
    std::stringstream text(ReadAll("/proc/" + std::to_string(pid) + "/cmdline"));
    for (std::string word; std::getline(text, word, '\0');)
        words.push_back(word);
    return words;
}

// The process whose command line holds `word`, or 0.
pid_t FindProcessWith(const std::string& word)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = std::stoi(name);
        const std::vector<std::string> words = CommandLine(pid);
        if (words.size() > 1 && words[0].ends_with("/rolvenk3d") && std::find(words.begin(), words.end(), word) != words.end())
            return pid;
    }
    return 0;
}

// The picture of the widest of the process's mapped windows.
QImage WidestWindow(const tests::support::X11Gestures& x11, qint64 pid)
{
    QImage widest;
    for (const WId window : x11.WindowsOf(pid)) {
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
        if (picture.width() > widest.width())
            widest = picture;
    }
    return widest;
}

// How many of a coarse set of colours the picture holds: a window still blank has one or two.
std::size_t ColourCount(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y) & 0xf0f0f0);
    return colours.size();
}

class VentroxX11 : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(x11.Ready());
        server.Routes().Get("/qvd/ventrox_room.cfd", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("wireState=0!|||", "application/octet-stream");
        });
        ASSERT_TRUE(server.Start());
        // The page's host must be one of the program folder's: the shop host, which nothing
        // asks at start-up.
        // A run killed before its TearDown left its line behind: the next one drops it.
        std::istringstream lines(ReadAll(config));
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with("ShopHost=127.0.0.1:"))
                original += line + "\n";
        std::ofstream(config, std::ios::binary | std::ios::trunc) << original << "ShopHost=" << server.Host() << "\n";
    }
    void TearDown() override
    {
        if (started > 0) {
            ::kill(started, SIGTERM);
            (void)tests::support::PumpUntil([this] { return ::kill(started, 0) != 0; });
        }
        if (!original.empty())
            std::ofstream(config, std::ios::binary | std::ios::trunc) << original;
    }

    const fs::path folder = fs::canonical(PROGRAM_FOLDER);
    const fs::path config = folder / "webconfig.ini";
    std::string original;
    tests::support::LoopbackServer server;
    tests::support::X11Gestures x11;
    pid_t started = 0;
};

TEST_F(VentroxX11, PageLinkStartsTheDesignProgramBesideIt)
{
    const std::string customer = "customerId=ventrox" + std::to_string(::getpid());
    const std::string design = "url=" + server.Url("/qvd/ventrox_room.cfd") + "&action=1&";
    const QByteArray data = QUrl::toPercentEncoding(QString::fromStdString("rolvenk3d " + design + " " + customer));
    // The design program inherits the launcher's output, which must outlive the launcher as a
    // browser's does: files, not pipes that close when the launcher ends.
    const std::string log = testing::TempDir() + "ventrox_x11.log";
    QProcess ventrox;
    ventrox.setStandardOutputFile(QString::fromStdString(log));
    ventrox.setStandardErrorFile(QString::fromStdString(log), QIODevice::Append);
    ventrox.start(QString::fromStdString((folder / "ventrox").string()), {"rolvenk3d:dedivu3v?data=" + QString::fromLatin1(data)});
    ASSERT_TRUE(ventrox.waitForFinished(60000));
    EXPECT_EQ(ventrox.exitCode(), 0) << ReadAll(log);

    ASSERT_TRUE(tests::support::PumpUntil([&] { return (started = FindProcessWith(customer)) > 0; }));
    EXPECT_EQ(CommandLine(started), (std::vector<std::string>{(folder / "rolvenk3d").string(), design, customer}));
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(started) + "/cwd"), folder);

    // The design program comes up as a designer sees it: its main window over the whole screen
    // (the splash is narrower), drawn with its menus, palettes and plan.
    QImage picture;
    ASSERT_TRUE(tests::support::PumpUntil([&] {
        picture = WidestWindow(x11, started);
        return picture.width() >= QGuiApplication::primaryScreen()->availableGeometry().width() - 50
               && ColourCount(picture) > 20;
    }));
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    EXPECT_TRUE(picture.save(QStringLiteral(ARTIFACT_DIR "/Ventrox_rolvenk3d.png")));
}

TEST_F(VentroxX11, RefusedLinkShowsItsMessageBox)
{
    QProcess ventrox;
    ventrox.start(QString::fromStdString((folder / "ventrox").string()), {"rolvenk3d:dedivu3v?data=paverly"});
    ASSERT_TRUE(ventrox.waitForStarted(60000));
    WId box = 0;
    QImage picture;
    ASSERT_TRUE(tests::support::PumpUntil([&] {
        const std::vector<WId> windows = x11.WindowsOf(ventrox.processId());
        if (windows.empty())
            return false;
        box = windows.front();
        picture = QGuiApplication::primaryScreen()->grabWindow(box).toImage();
        return ColourCount(picture) > 3;
    }));
    QDir().mkpath(QStringLiteral(ARTIFACT_DIR));
    EXPECT_TRUE(picture.save(QStringLiteral(ARTIFACT_DIR "/Ventrox_refused.png")));
    // Enter pressed on the box, as the user would: it takes the keyboard focus, then the key goes.
    x11.Focus(box);
    x11.Key("Return");
    // The key's pause runs the event loop, which may see the launcher end already.
    ASSERT_TRUE(tests::support::PumpUntil([&] { return ventrox.state() == QProcess::NotRunning; }));
    EXPECT_EQ(ventrox.exitCode(), 1);
}

}  // namespace
