// The zip helpers: archives unpacked and packed in-process (platform/archive) in place of the
// outside unzip and zip libraries.
#include "designer/Upubfuntion.h"

#include "platform/archive/Archive.h"
#include "platform/fs/Files.h"

namespace designer {

int UnzipArchive(std::string_view archive, std::string_view folder, std::string_view password)
{
    const std::string target = folder.empty() ? std::string(".") : std::string(folder);
    return platform::archive::ExtractArchive(archive, target, password).ok ? 1 : 0;
}

bool CallZipLibrary(std::string_view operation, std::string_view firstPath, std::string_view secondPath, bool flag)
{
    static_cast<void>(flag);  // the packer's option, always 0 from the program
    if (operation == "ZWZipCompress")
        return platform::archive::PackPath(secondPath, firstPath, "");
    if (operation == "ZWZipExtract")
        return platform::fs::CreateFolder(secondPath) && platform::archive::ExtractArchive(firstPath, secondPath, "").ok;
    return false;
}

}  // namespace designer
