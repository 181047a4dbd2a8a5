// Whole-file operations over std::filesystem and POSIX files (for the atomic write).
#include "platform/fs/Files.h"

#include "platform/fs/PathResolve.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace platform::fs {

namespace stdfs = std::filesystem;

namespace {

// Closes a POSIX descriptor on every path out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[nodiscard]] bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new, unused file name next to `target` and its open descriptor (mode 0666 less umask).
[[nodiscard]] std::pair<stdfs::path, int> CreateTempBeside(const stdfs::path& target)
{
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        stdfs::path temp = target;
        temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(entropy() % 100000);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return {std::move(temp), fd};
        if (errno != EEXIST)
            break;
    }
    return {{}, -1};
}

}  // namespace

bool Exists(std::string_view systemPath)
{
    return Resolve(systemPath).has_value();
}

bool IsFolder(std::string_view systemPath)
{
    const auto path = Resolve(systemPath);
    std::error_code ec;
    return path && stdfs::is_directory(*path, ec);
}

std::optional<std::uintmax_t> FileSize(std::string_view systemPath)
{
    const auto path = Resolve(systemPath);
    std::error_code ec;
    if (!path || !stdfs::is_regular_file(*path, ec))
        return std::nullopt;
    const std::uintmax_t size = stdfs::file_size(*path, ec);
    if (ec)
        return std::nullopt;
    return size;
}

std::optional<std::string> ReadFile(std::string_view systemPath)
{
    const auto path = Resolve(systemPath);
    std::error_code ec;
    if (!path || stdfs::is_directory(*path, ec))
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool WriteFile(std::string_view systemPath, std::string_view bytes)
{
    auto target = ResolveForCreate(systemPath);
    std::error_code ec;
    if (!target || stdfs::is_directory(*target, ec))
        return false;
    // Write through a link (a packaged ini file linked elsewhere) instead of replacing it.
    if (stdfs::is_symlink(stdfs::symlink_status(*target, ec))) {
        target = stdfs::canonical(*target, ec);
        if (ec)
            return false;
    }

    auto [temp, fd] = CreateTempBeside(*target);
    if (fd < 0)
        return false;
    Descriptor file(fd);
    struct stat existing {};
    if (::stat(target->c_str(), &existing) == 0)
        (void)::fchmod(file.Get(), existing.st_mode & 07777);
    const bool written = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    if (!file.Close() || !written || ::rename(temp.c_str(), target->c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool CopyFile(std::string_view fromPath, std::string_view toPath, IfExists ifExists)
{
    const auto from = Resolve(fromPath);
    const auto to = ResolveForCreate(toPath);
    std::error_code ec;
    if (!from || !to || !stdfs::is_regular_file(*from, ec))
        return false;
    // `to` carries the case of an existing entry, so a "Bed.C3D" target is found for "bed.c3d".
    if (stdfs::exists(stdfs::symlink_status(*to, ec))) {
        if (ifExists == IfExists::Fail || stdfs::is_directory(*to, ec) || stdfs::equivalent(*from, *to, ec))
            return false;
    }
    const auto options = ifExists == IfExists::Overwrite ? stdfs::copy_options::overwrite_existing
                                                         : stdfs::copy_options::none;
    return stdfs::copy_file(*from, *to, options, ec) && !ec;
}

bool DeleteFile(std::string_view systemPath)
{
    const auto path = ResolveForCreate(systemPath);
    std::error_code ec;
    if (!path)
        return false;
    const stdfs::file_status status = stdfs::symlink_status(*path, ec);
    if (!stdfs::exists(status) || stdfs::is_directory(status))
        return false;
    return stdfs::remove(*path, ec) && !ec;
}

bool CreateFolder(std::string_view systemPath)
{
    const auto path = ResolveForCreateFolders(systemPath);
    if (!path)
        return false;
    std::error_code ec;
    stdfs::create_directories(*path, ec);
    return stdfs::is_directory(*path, ec);
}

}  // namespace platform::fs
