// A copy-data message arrives with exactly its bytes and its sender gets the receiver's
// result: directly on the receiver's thread, through the local socket from another thread or
// process. Oversize, foreign and orphaned traffic is refused without calling the handler.
#include "platform/win/CopyData.h"
#include "platform/win/CopyDataFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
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
    const std::string path = QDir::tempPath().toStdString() + "/" + CopyDataSocketName(mainWindow);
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

}  // namespace
}  // namespace platform::win
