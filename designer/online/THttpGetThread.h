// The download worker: one file over HTTP into one local file, up to five attempts, an optional
// resume by byte range, progress and completion events and a stop flag. It runs on the caller's
// thread: the body pumps the GUI's events before every block it writes and while it waits for
// data, so windows repaint and a stop button works; every event arrives inside Execute.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace designer::online {

class THttpGetThread : public std::enable_shared_from_this<THttpGetThread> {
public:
    // Every event first receives this `Sender` (the constructor's owner, not the worker).
    using TNotifyIndex = std::function<void(QObject* Sender, int Index)>;
    using TErrorEvent = std::function<void(QObject* Sender, int ErrorCode, int Index)>;
    // `Max` is the announced size, -1 while the server announced none.
    using TProgressEvent = std::function<void(QObject* Sender, std::int64_t Position, std::int64_t Max, int Index)>;
    using TStatusEvent = std::function<void(QObject* Sender, const std::string& Msg, int Index)>;
    using TSizeEvent = std::function<void(QObject* Sender, std::int64_t Size)>;

    explicit THttpGetThread(QObject* Sender);
    THttpGetThread(const THttpGetThread&) = delete;
    THttpGetThread& operator=(const THttpGetThread&) = delete;

    std::string URL;
    std::string OutFileName;
    bool FromBreakpoint = false;  // resume into an existing output file
    int Index = 0;                // the caller's tag, passed to every event
    std::int64_t StartPostion = 0;
    // Set from a handler to end the download before its next block; no attempt follows.
    bool StopRequested = false;

    [[nodiscard]] bool Successed() const { return successed; }
    [[nodiscard]] bool Connected() const { return connected; }
    // The size the server announced for the file (a resumed answer counts the bytes before
    // it); -1 when it announced none.
    [[nodiscard]] std::int64_t GetBytes() const { return getBytes; }
    [[nodiscard]] bool Running() const { return running; }

    TNotifyIndex OnComplete;
    TNotifyIndex OnAbort;  // never raised
    TErrorEvent OnError;   // ErrorCode is always 0
    TSizeEvent OnGetFileSize;
    TProgressEvent OnProgress;
    TStatusEvent OnStatusText;

    // Runs once per event pump; processes the GUI's pending events unless a test replaces it.
    std::function<void()> PumpEvents;

    static constexpr int MaxAttempts = 5;

    // Runs the attempts and raises OnComplete or OnError once. A worker held by a shared_ptr
    // stays alive until Execute returns even when a handler drops the last owner.
    void Execute();
    // The announced size from a request of its own (-1 when none or not 200).
    [[nodiscard]] std::int64_t ProbeFileSize();

private:
    void RunAttempt();
    void Status(const std::string& text);
    void Pump();

    QObject* sender;
    bool successed = false;
    bool connected = false;
    bool running = false;
    std::int64_t getBytes = -1;
};

// Calls the worker's body on this thread and returns when it has raised its last event.
void RunWorkerInline(THttpGetThread& worker);

// The received share in whole percent, 0 to 100; 0 while the size is unknown (max <= 0).
[[nodiscard]] int DownloadPercent(std::int64_t position, std::int64_t max);

}  // namespace designer::online
