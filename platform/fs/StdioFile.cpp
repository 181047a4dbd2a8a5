// stdio files over resolved paths; Windows text-mode reading as a translated memory stream.
// Reading opens only regular files, without waiting (FileIo.h).
#include "platform/fs/StdioFile.h"

#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <system_error>

namespace platform::fs {

namespace {

struct Mode {
    char access = 0;      // 'r', 'w' or 'a'
    bool update = false;  // '+'
    bool binary = false;  // 'b'
};

[[nodiscard]] std::optional<Mode> ParseMode(std::string_view text)
{
    if (text.empty() || (text[0] != 'r' && text[0] != 'w' && text[0] != 'a'))
        return std::nullopt;
    Mode mode;
    mode.access = text[0];
    for (const char c : text.substr(1)) {
        if (c == '+')
            mode.update = true;
        else if (c == 'b')
            mode.binary = true;
        else if (c != 't')
            return std::nullopt;
    }
    return mode;
}

// CR LF becomes LF; a lone CR stays.
[[nodiscard]] std::string TranslateCrLf(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text.push_back(bytes[i]);
    }
    return text;
}

[[nodiscard]] FilePtr OpenTextForReading(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = ReadRegularFile(path);
    if (!bytes)
        return nullptr;
    const std::string text = TranslateCrLf(*bytes);
    // A memory stream with its own buffer (freed by fclose); "w+" starts it empty, so reads
    // end where the text ends. One byte more than the text: glibc keeps the last byte of the
    // buffer for a terminating NUL.
    FilePtr file(::fmemopen(nullptr, text.size() + 1, "w+"));
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size())
        return nullptr;
    std::rewind(file.get());
    return file;
}

// Binary reading and "r+" on a regular file only; the descriptor goes to the stream.
[[nodiscard]] FilePtr OpenForReading(const std::filesystem::path& path, const Mode& mode)
{
    std::optional<OpenedFile> opened = OpenRegularFile(path, mode.update);
    if (!opened)
        return nullptr;
    FilePtr file(::fdopen(opened->descriptor.Get(), mode.update ? "r+b" : "rb"));
    if (file)
        static_cast<void>(opened->descriptor.Release());
    return file;
}

// "w" and "a" (with "+"): a regular file made or reused at the name itself. A link there is
// refused rather than followed (a planted one would aim the write anywhere), and a FIFO or a
// device is refused at once instead of waited on; "w" empties the file only after that check.
[[nodiscard]] FilePtr OpenForWriting(const std::filesystem::path& path, const Mode& mode)
{
    const int access = mode.update ? O_RDWR : O_WRONLY;
    Descriptor fd(::open(path.c_str(),
                         access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                             (mode.access == 'a' ? O_APPEND : 0),
                         0666));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return nullptr;
    if (mode.access == 'w' && ::ftruncate(fd.Get(), 0) != 0)
        return nullptr;
    std::string fdopenMode(1, mode.access);
    if (mode.update)
        fdopenMode += '+';
    fdopenMode += 'b';
    FilePtr file(::fdopen(fd.Get(), fdopenMode.c_str()));
    if (file)
        static_cast<void>(fd.Release());
    return file;
}

}  // namespace

FilePtr OpenFile(std::string_view systemPath, std::string_view modeText)
{
    const std::optional<Mode> mode = ParseMode(modeText);
    if (!mode)
        return nullptr;
    const auto path = mode->access == 'r' ? Resolve(systemPath) : ResolveForCreate(systemPath);
    std::error_code ec;
    if (!path || std::filesystem::is_directory(*path, ec))
        return nullptr;  // fopen on Windows refuses folders; glibc would open them
    if (mode->access == 'r' && !mode->update && !mode->binary)
        return OpenTextForReading(*path);
    if (mode->access == 'r')
        return OpenForReading(*path, *mode);
    return OpenForWriting(*path, *mode);
}

}  // namespace platform::fs
