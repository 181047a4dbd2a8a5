// Current folder over std::filesystem, without exceptions.
#include "platform/fs/CurrentFolder.h"

#include "platform/fs/PathResolve.h"

#include <system_error>

namespace platform::fs {

namespace stdfs = std::filesystem;

std::string GetCurrentFolder()
{
    std::error_code ec;
    stdfs::path current = stdfs::current_path(ec);
    return ec ? std::string() : current.string();
}

bool SetCurrentFolder(std::string_view systemPath)
{
    const auto path = Resolve(systemPath);
    std::error_code ec;
    if (!path || !stdfs::is_directory(*path, ec))
        return false;
    stdfs::current_path(*path, ec);
    ForgetResolved();  // relative texts now start elsewhere
    return !ec;
}

CurrentFolderRestorer::CurrentFolderRestorer()
{
    std::error_code ec;
    saved_ = stdfs::current_path(ec);
}

CurrentFolderRestorer::~CurrentFolderRestorer()
{
    if (saved_.empty())
        return;
    std::error_code ec;
    stdfs::current_path(saved_, ec);
    ForgetResolved();
}

}  // namespace platform::fs
