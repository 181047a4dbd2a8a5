// The private socket folder: checked with lstat, made with mode 0700.
#include "platform/win/SocketFolder.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::win {
namespace {

bool IsPrivateFolder(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
           && (info.st_mode & 077) == 0;
}

// Made now (the mode cannot let others in whatever the umask), or already there and private.
bool MakePrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return IsPrivateFolder(path);
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string PrivateSocketFolder()
{
    if (const std::string own = Environment(SocketFolderVariable); !own.empty() && IsPrivateFolder(own))
        return own;
    if (const std::string runtime = Environment("XDG_RUNTIME_DIR"); !runtime.empty() && IsPrivateFolder(runtime))
        return runtime;
    const std::string name = "rolvenk3d-" + std::to_string(::getuid());
    if (const std::string temp = QDir::tempPath().toStdString() + "/" + name; MakePrivateFolder(temp))
        return temp;
    if (const std::string home = Environment("HOME"); !home.empty()) {
        const std::string cache = home + "/.cache";
        if ((::mkdir(cache.c_str(), 0700) == 0 || errno == EEXIST) && MakePrivateFolder(cache + "/" + name))
            return cache + "/" + name;
    }
    return {};
}

}  // namespace platform::win
