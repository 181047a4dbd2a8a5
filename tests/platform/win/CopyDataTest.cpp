// A copy-data message arrives with exactly its bytes and its sender gets the receiver's
// result: directly on the receiver's thread, through the local socket from another thread or
// process. Oversize, foreign and orphaned traffic is refused without calling the handler, the
// socket stays in the user's own folder, and a receiver holds a bounded number of connections
// and bytes.
#include "platform/win/CopyData.h"
#include "platform/win/CopyDataFrame.h"
#include "platform/win/DisplayName.h"
#include "platform/win/SocketFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::win {
namespace {

// A handle of our own, no widget needed. It names a socket that all processes of the user share,
// so it differs per test process: ctest runs tests side by side.
const WindowHandle mainWindow = 0x100000000ull + WindowHandle(getpid());
constexpr std::string_view exportText =
    "comm=ExportImage&mapfile=/prog/temp/pavork/12.jpg&binfile=/prog/temp/pavork/12.pa&nodeid=12&matindex=0&";

struct Received {
    std::uint64_t dwData;
    std::string bytes;
};

// Runs `work` on another thread while this (the receiver's) thread runs its event loop.
template <class Work>
auto RunBesideEventLoop(Work work)
{
    auto future = std::async(std::launch::async, std::move(work));
    QElapsedTimer clock;
    clock.start();
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return future.get();
}

// Lets the receiver's event loop run for a moment so that it reacts to a peer.
void SpinEventLoop(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(CopyData, DirectOnTheReceiversThread)
{
    std::vector<Received> received;
    CopyDataReceiver receiver(mainWindow, [&](std::uint64_t dwData, std::string_view bytes) {
        received.push_back({dwData, std::string(bytes)});
        return LResult(1);
    });
    const CopyDataResult result = SendCopyData(mainWindow, 0, exportText);
    EXPECT_TRUE(result.delivered) << result.error;
    EXPECT_EQ(result.result, 1);
    ASSERT_EQ(received.size(), 1u);  // synchronous: handled before SendCopyData returned
    EXPECT_EQ(received[0].dwData, 0u);
    EXPECT_EQ(received[0].bytes, exportText);
}

TEST(CopyData, ThroughTheSocketWithExactBytes)
{
    std::vector<Received> received;
    CopyDataReceiver receiver(mainWindow, [&](std::uint64_t dwData, std::string_view bytes) {
        received.push_back({dwData, std::string(bytes)});
        return LResult(-7);
    });
    ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();

    // GBK bytes, an embedded zero and no terminating zero all pass unchanged.
    const std::string payload = std::string("comm=\xB2\xE2\xCA\xD4&a=") + '\0' + "b";
    const CopyDataResult result = RunBesideEventLoop([&] { return SendCopyData(mainWindow, 42, payload); });
    EXPECT_TRUE(result.delivered) << result.error;
    EXPECT_EQ(result.result, -7);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].dwData, 42u);
    EXPECT_EQ(received[0].bytes, payload);

    const CopyDataResult empty = RunBesideEventLoop([&] { return SendCopyData(mainWindow, 1, ""); });
    EXPECT_TRUE(empty.delivered) << empty.error;
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].bytes, "");
}

TEST(CopyData, BytesAfterTheFrameAreNotPartOfTheMessage)
{
    std::vector<std::string> received;
    CopyDataReceiver receiver(mainWindow, [&](std::uint64_t, std::string_view bytes) {
        received.emplace_back(bytes);
        return LResult(5);
    });
    ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();

    const std::optional<LResult> reply = RunBesideEventLoop([] () -> std::optional<LResult> {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(CopyDataSocketName(mainWindow)));
        if (!socket.waitForConnected(5000))
            return std::nullopt;
        socket.write(QByteArray::fromStdString(EncodeCopyDataHeader(0, 3) + "abcTRAILING"));
        QByteArray answer;
        while (answer.size() < 8 && socket.waitForReadyRead(5000))
            answer.append(socket.readAll());
        return DecodeCopyDataReply(answer.toStdString());
    });
    EXPECT_EQ(reply, LResult(5));
    EXPECT_EQ(received, std::vector<std::string>{"abc"});
}

// Connects to the receiver, writes `bytes` and reports whether the receiver closed the
// connection without answering.
bool ReceiverHangsUpOn(std::string bytes)
{
    return RunBesideEventLoop([bytes] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(CopyDataSocketName(mainWindow)));
        if (!socket.waitForConnected(5000))
            return false;
        socket.write(QByteArray::fromStdString(bytes));
        socket.waitForBytesWritten(5000);
        while (socket.state() == QLocalSocket::ConnectedState && socket.bytesAvailable() == 0)
            socket.waitForReadyRead(5000);
        return socket.bytesAvailable() == 0 && socket.state() != QLocalSocket::ConnectedState;
    });
}

TEST(CopyData, OversizeAndForeignFramesAreRefused)
{
    int calls = 0;
    CopyDataReceiver receiver(mainWindow, [&](std::uint64_t, std::string_view) {
        ++calls;
        return LResult(1);
    });
    ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();

    // The header announces more than the limit: refused before any body is read.
    EXPECT_TRUE(ReceiverHangsUpOn(EncodeCopyDataHeader(0, std::uint32_t(MaxCopyDataBytes + 1)) + "x"));
    EXPECT_TRUE(ReceiverHangsUpOn("GET / HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(calls, 0);

    // The sender refuses too, without connecting.
    const std::string oversize(MaxCopyDataBytes + 1, 'x');
    const CopyDataResult result = SendCopyData(mainWindow, 0, oversize);
    EXPECT_FALSE(result.delivered);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(calls, 0);
}

TEST(CopyData, NoReceiverIsAnErrorNotADelivery)
{
    const CopyDataResult result = SendCopyData(0x7E0000FF, 0, "x", std::chrono::milliseconds(2000));
    EXPECT_FALSE(result.delivered);
    EXPECT_NE(result.error.find("2113929471"), std::string::npos) << result.error;
}

TEST(CopyData, ReceiverDestroyedByItsOwnHandler)
{
    std::optional<CopyDataReceiver> receiver;
    int calls = 0;
    receiver.emplace(mainWindow, [&](std::uint64_t, std::string_view) {
        ++calls;
        receiver.reset();  // the main window closes while handling the message
        return LResult(9);
    });
    ASSERT_TRUE(receiver->IsListening()) << receiver->ListenError();
    const CopyDataResult result = RunBesideEventLoop([] { return SendCopyData(mainWindow, 0, "bye"); });
    EXPECT_TRUE(result.delivered) << result.error;
    EXPECT_EQ(result.result, 9);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(receiver.has_value());
    SpinEventLoop(50);  // the server is freed from the event loop
}

TEST(CopyData, OneReceiverPerHandle)
{
    CopyDataReceiver first(mainWindow, [](std::uint64_t, std::string_view) { return LResult(1); });
    CopyDataReceiver second(mainWindow, [](std::uint64_t, std::string_view) { return LResult(2); });
    EXPECT_TRUE(first.IsListening());
    EXPECT_FALSE(second.IsListening());
    EXPECT_FALSE(second.ListenError().empty());
    EXPECT_EQ(SendCopyData(mainWindow, 0, "x").result, 1);
}

TEST(CopyData, StaleSocketFileOfACrashedProcessIsReplaced)
{
    // A socket file nobody listens on, as a killed main program leaves it behind.
    const std::string path = CopyDataSocketName(mainWindow);
    ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    CopyDataReceiver receiver(mainWindow, [](std::uint64_t, std::string_view) { return LResult(4); });
    ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();
    const CopyDataResult result = RunBesideEventLoop([] { return SendCopyData(mainWindow, 0, "x"); });
    EXPECT_EQ(result.result, 4) << result.error;
}

// Run only by CopyData.FromAnotherProcess, in a child process of this test program.
TEST(CopyDataChild, DISABLED_SendsToParentWindow)
{
    const char* target = std::getenv("QUVA_COPYDATA_TARGET");
    ASSERT_NE(target, nullptr);
    const CopyDataResult result = SendCopyData(std::stoull(target), 0, exportText);
    ASSERT_TRUE(result.delivered) << result.error;
    EXPECT_EQ(result.result, 11);
}

TEST(CopyData, FromAnotherProcess)
{
    std::vector<Received> received;
    CopyDataReceiver receiver(mainWindow, [&](std::uint64_t dwData, std::string_view bytes) {
        received.push_back({dwData, std::string(bytes)});
        return LResult(11);
    });
    ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUVA_COPYDATA_TARGET", QString::number(mainWindow));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=CopyDataChild.DISABLED_SendsToParentWindow"});
    ASSERT_TRUE(child.waitForStarted(10000));

    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (child.state() != QProcess::NotRunning)
        loop.exec();

    ASSERT_EQ(child.state(), QProcess::NotRunning) << "the child did not finish";
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].dwData, 0u);
    EXPECT_EQ(received[0].bytes, exportText);
}

// Sets environment variables for a test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name)
    {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Another local user may make the shared temp folder's name first, or listen on a socket name
// there: the receiver goes to a folder of the user's own, where its senders find it too.
TEST(CopyData, SquattedSocketFoldersDoNotStopTheReceiver)
{
    const std::filesystem::path root = std::filesystem::path(QDir::tempPath().toStdString()) /
                                       ("copydata-squat-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    const std::string name = "rolvenk3d-" + std::to_string(getuid());
    const std::filesystem::path runtime = root / "run";
    const std::filesystem::path temp = root / "tmp";
    const std::filesystem::path own = root / "home/.cache" / name;
    using Perms = std::filesystem::perms;
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::filesystem::path folder;  // where the receiver listens
    };
    const Case cases[] = {
        {"a private runtime folder", [&] { std::filesystem::permissions(runtime, Perms::owner_all); }, runtime},
        {"a temp folder open to all, with a listener at the socket's name",
         [&] {
             std::filesystem::create_directory(temp / name);
             std::filesystem::permissions(temp / name, Perms::all);
         },
         own},
        {"a link at the temp folder's name",
         [&] {
             std::filesystem::create_directory(root / "elsewhere");
             std::filesystem::permissions(root / "elsewhere", Perms::owner_all);
             std::filesystem::create_directory_symlink(root / "elsewhere", temp / name);
         },
         own},
        {"a file at the temp folder's name", [&] { std::ofstream(temp / name) << "squat"; }, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(runtime);
        std::filesystem::create_directories(root / "home");
        std::filesystem::create_directories(temp);
        std::filesystem::permissions(runtime, Perms::all);  // open to others: not a runtime folder
        c.plant();
        ScopedEnvironment environment;
        environment.Unset(SocketFolderVariable);
        environment.Set("XDG_RUNTIME_DIR", runtime.string());
        environment.Set("TMPDIR", temp.string());
        environment.Set("HOME", (root / "home").string());

        // The squatter listens where the socket would be inside the open temp folder.
        QLocalServer squatter;
        if (std::filesystem::is_directory(temp / name))
            squatter.listen(QString::fromStdString(
                CopyDataSocketName((temp / name).string(), getuid(), CurrentDisplayName(), mainWindow)));

        CopyDataReceiver receiver(mainWindow, [](std::uint64_t, std::string_view) { return LResult(9); });
        ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();
        EXPECT_EQ(std::filesystem::path(CopyDataSocketName(mainWindow)).parent_path(), c.folder);
        EXPECT_EQ(std::filesystem::status(c.folder).permissions() & Perms::all, Perms::owner_all);
        const CopyDataResult result = RunBesideEventLoop([] { return SendCopyData(mainWindow, 0, "x"); });
        EXPECT_EQ(result.result, 9) << result.error;
        EXPECT_FALSE(squatter.hasPendingConnections());
    }
    std::filesystem::remove_all(root);
}

// A test run's own folder comes before the user's shared ones, but only while it is private:
// runs side by side then never meet, and the folder cannot be a way in for others.
TEST(CopyData, TheRunsOwnSocketFolderComesFirstWhilePrivate)
{
    const char* run = std::getenv(SocketFolderVariable);
    ASSERT_NE(run, nullptr) << "the test main gives each run a folder";
    EXPECT_EQ(PrivateSocketFolder(), run);

    const std::filesystem::path root = std::filesystem::path(QDir::tempPath().toStdString()) /
                                       ("copydata-own-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    using Perms = std::filesystem::perms;
    for (const char* folder : {"own", "run"}) {
        std::filesystem::create_directories(root / folder);
        std::filesystem::permissions(root / folder, Perms::owner_all);
    }
    ScopedEnvironment environment;
    environment.Set(SocketFolderVariable, (root / "own").string());
    environment.Set("XDG_RUNTIME_DIR", (root / "run").string());
    {
        CopyDataReceiver receiver(mainWindow, [](std::uint64_t, std::string_view) { return LResult(4); });
        ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();
        EXPECT_EQ(std::filesystem::path(CopyDataSocketName(mainWindow)).parent_path(), root / "own");
        const CopyDataResult result = RunBesideEventLoop([] { return SendCopyData(mainWindow, 0, "x"); });
        EXPECT_EQ(result.result, 4) << result.error;
    }
    std::filesystem::permissions(root / "own", Perms::all);
    EXPECT_EQ(PrivateSocketFolder(), (root / "run").string());
    EXPECT_EQ(std::filesystem::status(root / "own").permissions() & Perms::all, Perms::all) << "left as it was";
    std::filesystem::remove_all(root);
}

// Connects `count` sockets (each sending `bytes` when not empty) and returns how many of them
// the receiver hung up on, counted once it has turned one away: it turns away the one past its
// limit, so by then it has taken in the others. The long limit only ends a test whose hang-up
// never comes.
int HungUpOf(int count, const std::string& bytes)
{
    return RunBesideEventLoop([count, bytes] {
        std::vector<std::unique_ptr<QLocalSocket>> sockets;
        for (int i = 0; i < count; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(QString::fromStdString(CopyDataSocketName(mainWindow)));
            if (!socket->waitForConnected(5000))
                return -1;
            if (!bytes.empty()) {
                socket->write(QByteArray::fromStdString(bytes));
                socket->waitForBytesWritten(5000);
            }
            sockets.push_back(std::move(socket));
        }
        const auto countHungUp = [&sockets] {
            int hungUp = 0;
            for (const auto& socket : sockets) {
                socket->waitForReadyRead(1);
                hungUp += socket->state() != QLocalSocket::ConnectedState ? 1 : 0;
            }
            return hungUp;
        };
        QElapsedTimer clock;
        clock.start();
        while (countHungUp() == 0 && clock.elapsed() < 60000) {
        }
        return countHungUp();
    });
}

TEST(CopyData, ReceiverLimitsOpenConnectionsAndHeldBytes)
{
    int calls = 0;
    CopyDataReceiver receiver(mainWindow, [&](std::uint64_t, std::string_view) {
        ++calls;
        return LResult(3);
    });
    ASSERT_TRUE(receiver.IsListening()) << receiver.ListenError();

    // Senders that connect and wait: one more than the limit is turned away.
    EXPECT_EQ(HungUpOf(int(MaxCopyDataConnections) + 1, ""), 1);
    // Frames that announce more than the receiver holds at once: the one past the budget goes.
    const std::uint32_t large = MaxCopyDataHeldBytes / 4 - 1024;
    EXPECT_EQ(HungUpOf(5, EncodeCopyDataHeader(0, large) + "partial"), 1);
    EXPECT_EQ(calls, 0);

    // Once those connections are gone, their share is free again: a sender gets through as soon
    // as the receiver has seen them go (the limit only ends a test where that never happens).
    CopyDataResult result;
    QElapsedTimer clock;
    clock.start();
    do
        result = RunBesideEventLoop([] { return SendCopyData(mainWindow, 0, "x"); });
    while (result.result != 3 && clock.elapsed() < 60000);
    EXPECT_EQ(result.result, 3) << result.error;
}

}  // namespace
}  // namespace platform::win
