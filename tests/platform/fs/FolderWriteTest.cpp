// A folder tried for writing is left as it was found.
#include "platform/fs/FolderWrite.h"

#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace platform::fs;

// The probe leaves the folder as it found it, at either depth, and names a missing folder.
TEST(ProbeFolderWriteTest, AWritableFolderKeepsNoProbeFileAndAMissingOneIsNamed)
{
    tests::support::TempFolder folder;
    for (const ProbeDepth depth : {ProbeDepth::CreateFile, ProbeDepth::WriteBlock}) {
        SCOPED_TRACE(static_cast<int>(depth));
        EXPECT_EQ(ProbeFolderWrite(folder.Path().string(), depth), WriteProblem::None);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
        EXPECT_EQ(ProbeFolderWrite((folder.Path() / "gone").string(), depth), WriteProblem::Missing);
    }
}

}  // namespace
