// The program folder, held process-wide behind a mutex: worker threads build paths too.
#include "platform/fs/ProgramFolder.h"

#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <mutex>

namespace platform::fs {

namespace {

std::mutex& FolderMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& FolderText()
{
    static std::string folder;
    return folder;
}

}  // namespace

void SetProgramFolder(std::string_view folder)
{
    while (!folder.empty() && IsSeparator(folder.back()))
        folder.remove_suffix(1);
    {
        const std::lock_guard lock(FolderMutex());
        FolderText().assign(folder);
    }
    ForgetResolved();  // foreign paths re-root at the new folder
}

std::string GetProgramFolder()
{
    const std::lock_guard lock(FolderMutex());
    return FolderText();
}

std::string ProgramPath(std::string_view subPath)
{
    std::string path = GetProgramFolder();
    path.append(subPath);
    return path;
}

}  // namespace platform::fs
