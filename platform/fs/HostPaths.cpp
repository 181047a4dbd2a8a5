// Host paths on a Linux file system: "/" is the only separator the host knows.
#include "platform/fs/HostPaths.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <algorithm>
#include <filesystem>

namespace platform::fs {

std::string WholeFolder(std::string_view folder)
{
    // "\x", "\\server\x" and "C:\x" name no place under the working folder.
    if (folder.empty() || IsSeparator(folder.front()) || (folder.size() > 1 && folder[1] == ':'))
        return std::string(folder);
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error)
        return std::string(folder);
    return (here / HostPath(folder)).lexically_normal().string();
}

std::string HostPath(std::string_view path)
{
    std::string text(path);
    std::ranges::replace(text, '\\', '/');
    return text;
}

std::string DisplayPath(std::string_view path)
{
    if (const auto found = Resolve(path))
        return found->string();
    if (const auto planned = ResolvePlanned(path))
        return planned->string();
    return std::string(path);
}

std::string DisplayWritePath(std::string_view path)
{
    if (const auto planned = ResolvePlanned(path))
        return planned->string();
    return std::string(path);
}

}  // namespace platform::fs
