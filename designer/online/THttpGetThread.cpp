// The download worker's attempts over platform/net's streamed GET.
#include "designer/online/THttpGetThread.h"

#include "platform/fs/Files.h"
#include "platform/fs/StdioFile.h"
#include "platform/net/Http.h"

#include <QCoreApplication>

#include <algorithm>

namespace designer::online {

THttpGetThread::THttpGetThread(QObject* Sender) : sender(Sender)
{
    PumpEvents = [] {
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
    };
}

void THttpGetThread::Status(const std::string& text)
{
    if (OnStatusText)
        OnStatusText(sender, text, Index);
}

void THttpGetThread::Pump()
{
    if (PumpEvents)
        PumpEvents();
}

void THttpGetThread::Execute()
{
    // A handler that drops the last owner from inside a pump must not free the running body.
    const std::shared_ptr<THttpGetThread> keepAlive = weak_from_this().lock();
    running = true;
    for (int attempt = 1; attempt <= MaxAttempts; ++attempt) {
        RunAttempt();
        if (successed || StopRequested)
            break;
    }
    running = false;
    if (successed) {
        if (OnComplete)
            OnComplete(sender, Index);
    } else if (OnError) {
        OnError(sender, 0, Index);
    }
}

void THttpGetThread::RunAttempt()
{
    successed = false;
    getBytes = -1;
    // The file first: a resume asks for the bytes after those already there.
    std::int64_t present = 0;
    const auto size = platform::fs::FileSize(OutFileName);
    platform::fs::FilePtr file;
    if (FromBreakpoint && size && *size > 0) {
        file = platform::fs::OpenFile(OutFileName, "ab");
        if (file) {
            present = static_cast<std::int64_t>(*size);
            Status("ok:OpenFile");
        }
    }
    if (!file) {
        if (platform::fs::Exists(OutFileName))
            (void)platform::fs::DeleteFile(OutFileName);
        file = platform::fs::OpenFile(OutFileName, "wb");
        if (!file) {
            Status("Error：FileCreate");
            return;
        }
        Status("ok:CreateFile");
    }
    if (present > 0)
        StartPostion = present;

    platform::net::StreamOptions options;
    options.rangeFrom = static_cast<std::uint64_t>(present);
    bool writeFailed = false;
    bool resumedAnswer = false;
    platform::net::StreamHandlers handlers;
    handlers.OnAnswer = [&](long status, std::int64_t length) {
        connected = true;
        Status("ok：InternetConnect");
        if (status == 206 && present > 0) {
            resumedAnswer = true;
            getBytes = length >= 0 ? present + length : -1;
        } else {
            // Anything but the rest of the file starts it over: a server that ignores the
            // range sends the whole file, and an error page must not be appended to the part
            // already there (the next resume would count it as file bytes).
            if (present > 0) {
                file = platform::fs::OpenFile(OutFileName, "wb");
                present = 0;
                if (!file) {
                    Status("Error：FileCreate");
                    return false;
                }
            }
            if (status == 200) {
                getBytes = length;
            } else if (FromBreakpoint) {
                // An error page kept in the file would be resumed from as if it were the
                // file's start: the file stays empty and the answer is not read.
                return false;
            }
        }
        if (getBytes >= 0) {
            Status("ok：HttpQueryInfo");
            if (OnGetFileSize)
                OnGetFileSize(sender, getBytes);
        }
        Status("StartGet：InternetReadFile");
        return true;
    };
    handlers.OnBlock = [&](std::string_view block) {
        Pump();
        if (StopRequested)
            return false;
        if (std::fwrite(block.data(), 1, block.size(), file.get()) != block.size()) {
            writeFailed = true;
            return false;
        }
        present += static_cast<std::int64_t>(block.size());
        if (OnProgress)
            OnProgress(sender, present, getBytes, Index);
        return true;
    };
    handlers.OnIdle = [this] {
        Pump();
        return !StopRequested;
    };
    const platform::net::StreamResult result = platform::net::GetStream(URL, handlers, options);
    if (!result.answered)
        Status("Error：InternetConnect");
    const bool closed = file && std::fclose(file.release()) == 0;
    Status("End：InternetReadFile");

    const bool answerOk = result.status == 200 || resumedAnswer;
    // An answer without a length counts when the server ended it cleanly.
    successed = result.complete && answerOk && closed && !writeFailed && !StopRequested
                && (getBytes < 0 || present == getBytes);
    if (successed && getBytes < 0)
        getBytes = present;
    if (connected) {
        Status("Closing:InternetConnect");
        connected = false;
        Status("Closed:InternetConnect");
    }
}

std::int64_t THttpGetThread::ProbeFileSize()
{
    std::int64_t size = -1;
    platform::net::StreamHandlers handlers;
    handlers.OnAnswer = [&size](long status, std::int64_t length) {
        if (status == 200)
            size = length;
        return false;  // the headers are all it needs
    };
    (void)platform::net::GetStream(URL, handlers);
    if (size >= 0 && OnGetFileSize)
        OnGetFileSize(sender, size);
    return size;
}

void RunWorkerInline(THttpGetThread& worker)
{
    worker.Execute();
}

int DownloadPercent(std::int64_t position, std::int64_t max)
{
    if (max <= 0 || position <= 0)
        return 0;
    return static_cast<int>(std::min(100.0, static_cast<double>(position) * 100.0 / static_cast<double>(max)));
}

}  // namespace designer::online
