// A GET whose body goes to the caller block by block as it arrives.
#include "platform/net/Http.h"

#include "platform/net/CurlHandle.h"

#include <algorithm>

namespace platform::net {

namespace {

struct StreamState {
    CURL* curl = nullptr;
    const StreamHandlers* handlers = nullptr;
    const StreamOptions* options = nullptr;
    StreamResult result;
    bool overLimit = false;
    std::string pending;  // the start of the next block

    bool Deliver()
    {
        if (pending.empty())
            return true;
        if (handlers->OnBlock && !handlers->OnBlock(pending)) {
            result.stopped = true;
            return false;
        }
        result.received += pending.size();
        pending.clear();
        return true;
    }

    // The first body byte (or the end of the transfer) comes after the final answer's headers;
    // redirect answers before it never reach the write function.
    bool Answer()
    {
        if (result.answered)
            return true;
        result.answered = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
            result.contentLength = length;
        if (handlers->OnAnswer && !handlers->OnAnswer(result.status, result.contentLength)) {
            result.stopped = true;
            return false;
        }
        return true;
    }
};

// Whole blocks whatever pieces the connection delivers, as a reader of fixed blocks sees them;
// the rest waits for more bytes or the end of the transfer.
size_t WriteBlocks(char* data, size_t size, size_t count, void* userData)
{
    auto& state = *static_cast<StreamState*>(userData);
    const size_t bytes = size * count;
    if (!state.Answer())
        return 0;
    if (state.result.received + state.pending.size() + bytes > state.options->maxBytes) {
        state.overLimit = true;
        return 0;
    }
    const size_t blockSize = std::max<size_t>(state.options->blockSize, 1);
    std::string_view rest(data, bytes);
    while (!rest.empty()) {
        const size_t take = std::min(blockSize - state.pending.size(), rest.size());
        state.pending.append(rest.substr(0, take));
        rest.remove_prefix(take);
        if (state.pending.size() == blockSize && !state.Deliver())
            return 0;
    }
    return bytes;
}

int Idle(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& state = *static_cast<StreamState*>(userData);
    if (state.handlers->OnIdle && !state.handlers->OnIdle()) {
        state.result.stopped = true;
        return 1;  // aborts the transfer
    }
    return 0;
}

}  // namespace

StreamResult GetStream(std::string_view url, const StreamHandlers& handlers, const StreamOptions& options)
{
    StreamState state;
    state.handlers = &handlers;
    state.options = &options;
    const detail::EasyPtr handle = detail::CreateEasy(std::string(url), options.maxRedirects);
    if (!handle) {
        state.result.error = "curl_easy_init failed";
        return state.result;
    }
    CURL* curl = handle.get();
    state.curl = curl;
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.lowSpeedTime.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBlocks);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Idle);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    const std::string range = std::to_string(options.rangeFrom) + "-";
    if (options.rangeFrom > 0)
        curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // An answer without a body has not been announced yet.
        state.result.complete = state.Answer() && state.Deliver();
        if (!state.result.complete)
            state.result.error = "stopped";
        return state.result;
    }
    // What arrived before a broken connection is the caller's too.
    if (state.result.answered && !state.result.stopped && !state.overLimit)
        (void)state.Deliver();
    if (state.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        state.result.error = "answer larger than " + std::to_string(options.maxBytes) + " bytes";
    else if (state.result.stopped)
        state.result.error = "stopped";
    else
        state.result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    return state.result;
}

}  // namespace platform::net
