// Copy-data delivery: the in-process receiver table, the socket sender and the socket receiver.
#include "platform/win/CopyData.h"

#include "platform/win/CopyDataFrame.h"
#include "platform/win/PeerCredentials.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <limits>
#include <map>
#include <mutex>

namespace platform::win {
namespace {

// A sender that connected but never completes its frame is dropped after this.
constexpr int frameTimeoutMs = 30000;
// What one connection lets Qt hold before the receiver has taken it.
constexpr qint64 socketReadBufferBytes = 64 * 1024;

// What a receiver shares with its socket connections and with direct senders. `calls` counts
// running handler calls so that a receiver destroyed by its own handler frees its server later.
// `connections` and `claimedBytes` (the frames announced by open connections) are held under
// MaxCopyDataConnections and MaxCopyDataHeldBytes; only the receiver's thread touches them.
struct ReceiverState {
    CopyDataHandler handler;
    QThread* thread = nullptr;
    int calls = 0;
    int connections = 0;
    std::size_t claimedBytes = 0;
};

// One connection's frame as far as it has come, and what it claimed of the receiver's budget.
struct Connection {
    QByteArray received;
    std::size_t claimed = 0;
};

struct LocalReceivers {
    std::mutex mutex;
    std::map<WindowHandle, std::shared_ptr<ReceiverState>> byHandle;
};

LocalReceivers& TheLocalReceivers()
{
    static LocalReceivers receivers;
    return receivers;
}

std::shared_ptr<ReceiverState> FindLocalReceiver(WindowHandle handle)
{
    LocalReceivers& receivers = TheLocalReceivers();
    std::lock_guard lock(receivers.mutex);
    const auto it = receivers.byHandle.find(handle);
    return it == receivers.byHandle.end() ? nullptr : it->second;
}

LResult CallHandler(ReceiverState& state, std::uint64_t dwData, std::string_view bytes) noexcept
{
    ++state.calls;
    LResult result = 0;
    try {
        result = state.handler(dwData, bytes);
    } catch (const std::exception& error) {
        qWarning("copy-data handler failed: %s", error.what());
    } catch (...) {
        qWarning("copy-data handler failed");
    }
    --state.calls;
    return result;
}

int Remaining(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max()));
}

CopyDataResult Failure(std::string error)
{
    return {false, 0, std::move(error)};
}

CopyDataResult SendThroughSocket(WindowHandle target, std::uint64_t dwData, std::string_view bytes,
                                 std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(CopyDataSocketName(target)));
    if (!socket.waitForConnected(Remaining(deadline)))
        return Failure("window " + FormatHandle(target) + " has no copy-data receiver: " +
                       socket.errorString().toStdString());
    // The socket's name is predictable; whoever listens there must be this user's process.
    if (!PeerIsSameUser(socket.socketDescriptor())) {
        socket.abort();
        return Failure("the copy-data receiver of window " + FormatHandle(target) + " runs as another user");
    }

    QByteArray frame = QByteArray::fromStdString(EncodeCopyDataHeader(dwData, static_cast<std::uint32_t>(bytes.size())));
    frame.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(Remaining(deadline)))
            return Failure("sending the copy-data message failed: " + socket.errorString().toStdString());
    }
    QByteArray reply = socket.readAll();
    while (reply.size() < qsizetype(CopyDataReplyBytes)) {
        if (!socket.waitForReadyRead(Remaining(deadline)))
            return Failure("the receiver did not answer the copy-data message: " + socket.errorString().toStdString());
        reply.append(socket.readAll());
    }
    socket.disconnectFromServer();
    return {true, *DecodeCopyDataReply(std::string_view(reply.constData(), std::size_t(reply.size()))), {}};
}

void Drop(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

// One connection to a receiver: check the peer, collect one frame, answer, close. The frame's
// bytes count against the receiver's budget from the moment its header announces them.
void Serve(QLocalSocket* socket, const std::weak_ptr<ReceiverState>& weakState)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    const std::shared_ptr<ReceiverState> receiver = weakState.lock();
    if (!receiver || receiver->connections >= int(MaxCopyDataConnections)) {
        qWarning("copy-data connection over the limit of open connections refused");
        Drop(socket);
        return;
    }
    if (!PeerIsSameUser(socket->socketDescriptor())) {
        qWarning("copy-data connection from another user refused");
        Drop(socket);
        return;
    }
    ++receiver->connections;
    auto connection = std::make_shared<Connection>();
    QObject::connect(socket, &QObject::destroyed, [connection, weakState] {
        if (const std::shared_ptr<ReceiverState> state = weakState.lock()) {
            --state->connections;
            state->claimedBytes -= connection->claimed;
        }
    });
    socket->setReadBufferSize(socketReadBufferBytes);
    auto* frameTimer = new QTimer(socket);
    frameTimer->setSingleShot(true);
    QObject::connect(frameTimer, &QTimer::timeout, socket, [socket] { Drop(socket); });
    frameTimer->start(frameTimeoutMs);

    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, frameTimer, connection, weakState] {
        QByteArray& received = connection->received;
        CopyDataHeader header;
        // Only what the frame still needs is taken: the header first, then its announced bytes.
        for (;;) {
            header = DecodeCopyDataHeader(std::string_view(received.constData(), std::size_t(received.size())));
            if (header.status == CopyDataHeader::Status::NotAFrame
                || header.status == CopyDataHeader::Status::TooLarge) {
                qWarning("%s", header.status == CopyDataHeader::Status::TooLarge
                                   ? "copy-data message over the size limit refused"
                                   : "foreign data on the copy-data socket refused");
                Drop(socket);
                return;
            }
            const std::size_t wanted =
                header.status == CopyDataHeader::Status::Ok ? CopyDataHeaderBytes + header.cbData : CopyDataHeaderBytes;
            if (header.status == CopyDataHeader::Status::Ok && connection->claimed == 0) {
                const std::shared_ptr<ReceiverState> state = weakState.lock();
                if (!state || state->claimedBytes + wanted > MaxCopyDataHeldBytes) {
                    qWarning("copy-data message over the limit of held bytes refused");
                    Drop(socket);
                    return;
                }
                connection->claimed = wanted;
                state->claimedBytes += wanted;
            }
            const auto missing = static_cast<qint64>(wanted - std::size_t(received.size()));
            if (missing == 0 || socket->bytesAvailable() == 0)
                break;
            received.append(socket->read(std::min(missing, socket->bytesAvailable())));
        }
        if (header.status != CopyDataHeader::Status::Ok
            || std::size_t(received.size()) < CopyDataHeaderBytes + header.cbData)
            return;
        const std::string_view view(received.constData(), std::size_t(received.size()));

        // Local copies: disconnecting this lambda may free its captures.
        const std::shared_ptr<Connection> frame = connection;
        const std::shared_ptr<ReceiverState> state = weakState.lock();
        // The handler may run a nested event loop in which this socket disconnects and is deleted.
        const QPointer<QLocalSocket> guard(socket);
        frameTimer->stop();
        // Exactly cbData bytes; anything after them is not part of the message.
        QObject::disconnect(guard, &QLocalSocket::readyRead, nullptr, nullptr);
        if (!state) {  // the receiver is gone
            Drop(guard);
            return;
        }
        const LResult result = CallHandler(*state, header.dwData, view.substr(CopyDataHeaderBytes, header.cbData));
        if (guard) {
            guard->write(QByteArray::fromStdString(EncodeCopyDataReply(result)));
            // Out now: a receiver destroyed by its handler takes this socket with its server.
            guard->flush();
            guard->disconnectFromServer();
        }
    });
}

// True when a live server answers on the name (and a stale socket file must not be removed).
bool SomeoneListens(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
}

}  // namespace

CopyDataResult SendCopyData(WindowHandle target, std::uint64_t dwData, std::string_view bytes,
                            std::chrono::milliseconds timeout)
{
    if (bytes.size() > MaxCopyDataBytes)
        return Failure("copy-data message over the size limit");
    if (const auto local = FindLocalReceiver(target); local && local->thread == QThread::currentThread())
        return {true, CallHandler(*local, dwData, bytes), {}};
    return SendThroughSocket(target, dwData, bytes, timeout);
}

struct CopyDataReceiver::Impl {
    WindowHandle handle = 0;
    std::shared_ptr<ReceiverState> state;
    std::unique_ptr<QLocalServer> server;
    std::string listenError;
    bool registered = false;

    void Listen();
    ~Impl();
};

void CopyDataReceiver::Impl::Listen()
{
    const QString name = QString::fromStdString(CopyDataSocketName(handle));
    if (name.isEmpty()) {
        listenError = "no private folder for the copy-data socket";
        qWarning("copy-data receiver: %s", listenError.c_str());
        return;
    }
    server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    bool listening = server->listen(name);
    if (!listening && server->serverError() == QAbstractSocket::AddressInUseError && !SomeoneListens(name)) {
        // Left behind by a process that ended without closing it.
        QLocalServer::removeServer(name);
        listening = server->listen(name);
    }
    if (!listening) {
        listenError = "cannot listen on " + name.toStdString() + ": " + server->errorString().toStdString();
        qWarning("copy-data receiver: %s", listenError.c_str());
        return;
    }
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(),
                     [server = server.get(), weakState = std::weak_ptr<ReceiverState>(state)] {
                         while (QLocalSocket* socket = server->nextPendingConnection())
                             Serve(socket, weakState);
                     });
}

CopyDataReceiver::Impl::~Impl()
{
    if (registered) {
        LocalReceivers& receivers = TheLocalReceivers();
        std::lock_guard lock(receivers.mutex);
        receivers.byHandle.erase(handle);
    }
    if (!server)
        return;
    server->close();
    QObject::disconnect(server.get(), nullptr, nullptr, nullptr);
    // Inside a handler call one of the server's sockets is still on the stack.
    if (state->calls > 0)
        server.release()->deleteLater();
}

CopyDataReceiver::CopyDataReceiver(WindowHandle handle, CopyDataHandler handler) : impl(std::make_unique<Impl>())
{
    impl->handle = handle;
    impl->state = std::make_shared<ReceiverState>();
    impl->state->handler = std::move(handler);
    impl->state->thread = QThread::currentThread();
    {
        LocalReceivers& receivers = TheLocalReceivers();
        std::lock_guard lock(receivers.mutex);
        impl->registered = receivers.byHandle.try_emplace(handle, impl->state).second;
    }
    if (!impl->registered) {
        impl->listenError = "window " + FormatHandle(handle) + " already has a copy-data receiver";
        return;
    }
    impl->Listen();
}

CopyDataReceiver::~CopyDataReceiver() = default;

bool CopyDataReceiver::IsListening() const
{
    return impl->server != nullptr && impl->server->isListening();
}

const std::string& CopyDataReceiver::ListenError() const
{
    return impl->listenError;
}

}  // namespace platform::win
