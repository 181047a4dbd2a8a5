// Temporary folders and fixture writers for tests.
#include "tests/support/TempProgramFolder.h"

#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Encoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tests::support {

namespace stdfs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (stdfs::temp_directory_path() / "quva-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern;
        return;
    }
    // Canonical, so that paths the fs layer hands back compare equal to ours.
    std::error_code ec;
    path_ = stdfs::canonical(pattern, ec);
    if (ec)
        path_ = pattern;
}

TempFolder::~TempFolder()
{
    if (path_.empty())
        return;
    std::error_code ec;
    // Tests may leave read-only or link entries; remove_all copes with both.
    stdfs::remove_all(path_, ec);
}

TempProgramFolder::TempProgramFolder() : previousProgramFolder_(platform::fs::GetProgramFolder())
{
    platform::fs::SetProgramFolder(folder_.Path().string());
}

TempProgramFolder::~TempProgramFolder()
{
    platform::fs::SetProgramFolder(previousProgramFolder_);
}

stdfs::path TempProgramFolder::OnDisk(std::string_view subPath) const
{
    stdfs::path path = Path();
    for (std::string_view part : platform::fs::SplitPath(subPath))
        path /= std::string(part);
    return path;
}

stdfs::path TempProgramFolder::WriteBytes(std::string_view subPath, std::string_view bytes) const
{
    const stdfs::path path = OnDisk(subPath);
    std::error_code ec;
    stdfs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        ADD_FAILURE() << "cannot write fixture " << path;
    return path;
}

stdfs::path TempProgramFolder::WriteGbkText(std::string_view subPath, std::string_view utf8) const
{
    const platform::text::Converted gbk = platform::text::Utf8ToGbk(utf8);
    if (!gbk.ok())
        ADD_FAILURE() << "fixture text has no GBK form: " << gbk.error;
    return WriteBytes(subPath, gbk.text);
}

stdfs::path TempProgramFolder::MakeFolder(std::string_view subPath) const
{
    const stdfs::path path = OnDisk(subPath);
    std::error_code ec;
    stdfs::create_directories(path, ec);
    if (!stdfs::is_directory(path, ec))
        ADD_FAILURE() << "cannot make fixture folder " << path;
    return path;
}

}  // namespace tests::support
