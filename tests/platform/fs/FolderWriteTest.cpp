// A folder tried for writing is left as it was found; what stands at a save's target is named
// without touching it.
#include "platform/fs/FolderWrite.h"

#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace platform::fs;
namespace stdfs = std::filesystem;

// The probe leaves the folder as it found it, at either depth, and names a missing folder.
TEST(ProbeFolderWriteTest, AWritableFolderKeepsNoProbeFileAndAMissingOneIsNamed)
{
    tests::support::TempFolder folder;
    for (const ProbeDepth depth : {ProbeDepth::CreateFile, ProbeDepth::WriteBlock}) {
        SCOPED_TRACE(static_cast<int>(depth));
        EXPECT_EQ(ProbeFolderWrite(folder.Path().string(), depth), WriteProblem::None);
        EXPECT_TRUE(stdfs::is_empty(folder.Path()));
        EXPECT_EQ(ProbeFolderWrite((folder.Path() / "gone").string(), depth), WriteProblem::Missing);
    }
}

// A file marked read-only (no write bit: root is refused too, as the mark means), a link that
// leads nowhere and a name taken by the other kind refuse a save; a link to a writable file, a
// name not taken and an existing folder to fill do not. Nothing is changed by looking.
TEST(TargetProblemTest, WhatStandsAtATargetsNameIsNamed)
{
    tests::support::TempFolder folder;
    const stdfs::path at = folder.Path();
    std::ofstream(at / "mine.cfd") << "mine";
    std::ofstream(at / "marked.cfd") << "mine";
    stdfs::permissions(at / "marked.cfd", stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read);
    stdfs::create_symlink(at / "mine.cfd", at / "linked.cfd");
    stdfs::create_symlink(at / "marked.cfd", at / "linked-marked.cfd");
    stdfs::create_symlink(at / "gone.cfd", at / "dangling.cfd");
    stdfs::create_directory(at / "folder.cfd");
    stdfs::create_directory(at / "side");
    std::ofstream(at / "taken") << "a file";
    stdfs::create_directory_symlink(at / "side", at / "linked-side");
    const auto count = [&at] { return std::distance(stdfs::directory_iterator(at), stdfs::directory_iterator()); };
    const auto entries = count();

    const struct {
        const char* name;
        bool folder;
        WriteProblem problem;
    } cases[] = {
        {"new.cfd", false, WriteProblem::None},
        {"mine.cfd", false, WriteProblem::None},
        {"linked.cfd", false, WriteProblem::None},
        {"marked.cfd", false, WriteProblem::ReadOnlyFile},
        {"linked-marked.cfd", false, WriteProblem::ReadOnlyFile},
        {"dangling.cfd", false, WriteProblem::DanglingLink},
        {"folder.cfd", false, WriteProblem::FolderInTheWay},
        {"gone/new.cfd", false, WriteProblem::Missing},
        {"new", true, WriteProblem::None},
        {"side", true, WriteProblem::None},
        {"taken", true, WriteProblem::FileInTheWay},
        {"dangling.cfd", true, WriteProblem::LinkInTheWay},
        {"linked-side", true, WriteProblem::LinkInTheWay},
        {"gone/new", true, WriteProblem::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (at / c.name).string();
        EXPECT_EQ(c.folder ? FolderTargetProblem(path) : FileTargetProblem(path), c.problem);
        // Every refusal has its reason in the user's words.
        EXPECT_EQ(WriteProblemText(c.problem).empty(), c.problem == WriteProblem::None);
    }
    EXPECT_EQ(count(), entries);
    std::ifstream marked(at / "marked.cfd");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(marked), {}), "mine");
}

}  // namespace
