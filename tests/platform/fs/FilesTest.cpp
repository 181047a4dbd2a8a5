// Whole-file operations find their files without case, read only regular files, replace files
// atomically, write through links only when asked, never copy over an existing file unless told
// to, and keep the current folder under control.
#include "platform/fs/CurrentFolder.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/fs/SpecialFolder.h"
#include "platform/fs/StdioFile.h"
#include "platform/text/Encoding.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/StuckReads.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace stdfs = std::filesystem;
using namespace platform::fs;
using tests::support::FileSizeLimit;
using tests::support::TempProgramFolder;

std::string Slurp(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SortedNames(const stdfs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public testing::Test {
protected:
    TempProgramFolder prog;
};

TEST_F(FilesTest, ReadsAndTellsAboutFilesWhateverTheCase)
{
    prog.WriteBytes("\\Report\\Index.HTM", std::string("<html>\0\r\n", 9));
    const std::string path = ProgramPath("\\report\\index.htm");
    EXPECT_TRUE(Exists(path));
    EXPECT_FALSE(IsFolder(path));
    EXPECT_TRUE(IsFolder(ProgramPath("\\REPORT")));
    EXPECT_EQ(FileSize(path), 9u);
    EXPECT_EQ(ReadFile(path), std::string("<html>\0\r\n", 9));

    EXPECT_FALSE(Exists(ProgramPath("\\report\\missing.htm")));
    EXPECT_FALSE(FileSize(ProgramPath("\\report")));
    EXPECT_FALSE(ReadFile(ProgramPath("\\report")));
    EXPECT_FALSE(ReadFile(ProgramPath("\\report\\missing.htm")));
}

TEST_F(FilesTest, WriteFileReplacesTheExistingFileInPlaceAndLeavesNoTemporaryFile)
{
    const stdfs::path backup = prog.WriteBytes("\\AutoBackup\\Backup.CFD", "old design");
    ASSERT_EQ(::chmod(backup.c_str(), 0640), 0);

    ASSERT_TRUE(WriteFile(ProgramPath("\\autobackup\\Backup.CFD"), "new design"));
    EXPECT_EQ(Slurp(backup), "new design");
    EXPECT_EQ(stdfs::status(backup).permissions() & stdfs::perms::all,
              stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read);
    ASSERT_TRUE(WriteFile(ProgramPath("\\autobackup\\backup.qv3d"), ""));
    EXPECT_EQ(FileSize(ProgramPath("\\autobackup\\backup.qv3d")), 0u);

    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(backup.parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Backup.CFD", "backup.qv3d"}));

    const stdfs::path ini = prog.WriteBytes("\\etc\\quva3d.ini", "SoftDevice=0");
    stdfs::create_symlink(ini, prog.OnDisk("\\quva3d.ini"));
    ASSERT_TRUE(WriteFile(ProgramPath("\\quva3d.ini"), "SoftDevice=1"));
    EXPECT_TRUE(stdfs::is_symlink(prog.OnDisk("\\quva3d.ini")));
    EXPECT_EQ(Slurp(ini), "SoftDevice=1");

    EXPECT_FALSE(WriteFile(ProgramPath("\\missing\\backup.cfd"), "x"));
    EXPECT_FALSE(WriteFile(ProgramPath("\\AutoBackup"), "x"));
}

// A save killed while it writes leaves the old file and nothing else: the file size limit
// kills the writing child (SIGXFSZ) in the middle of its bytes.
TEST_F(FilesTest, AKilledWriteLeavesNoTemporaryFile)
{
    const stdfs::path design = prog.WriteBytes("\\qvd\\design.qv3d", "old design");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        (void)WriteFile(ProgramPath("\\qvd\\design.qv3d"), std::string(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(Slurp(design), "old design");
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(design.parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"design.qv3d"});
}

// Where the file system makes no unnamed files, a save killed while it wrote leaves its named
// temporary: the next save of that file removes those of processes that have ended, and
// nothing else.
TEST_F(FilesTest, TheNextSaveRemovesTemporariesThatEndedSavesLeft)
{
    const pid_t ended = tests::support::EndedProcessId();
    ASSERT_GT(ended, 0);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(::getpid());
    const stdfs::path design = prog.WriteBytes("\\qvd\\room.qv3d", "old design");
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"room.qv3d.tmp" + dead + "-0-123", true},
        {"room.qv3d.tmp" + dead + "-17-99999", true},
        {"room.qv3d.tmp" + alive + "-0-1", false},  // a save under way
        {"room.qv3d.tmp" + dead + "-x-1", false},
        {"room.qv3d.tmp" + dead + "-0", false},
        {"room.qv3d.tmpnotes", false},
        {"room.qv3d.tmp" + dead + "-0-1.txt", false},
        {"other.qv3d.tmp" + dead + "-0-1", false},
    };
    for (const auto& c : cases)
        std::ofstream(design.parent_path() / c.name) << "half";
    stdfs::create_directory(design.parent_path() / ("room.qv3d.tmp" + dead + "-1-1"));
    stdfs::create_symlink(design.parent_path() / cases[5].name, design.parent_path() / ("room.qv3d.tmp" + dead + "-2-2"));

    ASSERT_TRUE(WriteFile(ProgramPath("\\qvd\\room.qv3d"), "new design"));
    EXPECT_EQ(Slurp(design), "new design");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stdfs::exists(design.parent_path() / c.name), !c.removed);
    }
    EXPECT_TRUE(stdfs::is_directory(design.parent_path() / ("room.qv3d.tmp" + dead + "-1-1")));
    EXPECT_TRUE(stdfs::is_symlink(design.parent_path() / ("room.qv3d.tmp" + dead + "-2-2")));
}

// However the flush is made (now, deferred to the save's main file, or for the whole file
// system), the file is replaced whole and nothing temporary stays; side files of a save are
// written as they go.
TEST_F(FilesTest, EveryFlushReplacesTheFileWhole)
{
    const stdfs::path folder = prog.OnDisk("\\autobackup");
    stdfs::create_directories(folder);
    {
        const SideFileWrites save;
        ASSERT_TRUE(WriteFile(ProgramPath("\\autobackup\\side.c3d"), "mesh", AtLink::Refuse, Flush::File));
        EXPECT_EQ(Slurp(folder / "side.c3d"), "mesh");
    }
    ASSERT_TRUE(WriteFile(ProgramPath("\\autobackup\\side.qvm"), "materials", AtLink::Refuse, Flush::Deferred));
    ASSERT_TRUE(WriteFile(ProgramPath("\\autobackup\\main.qv3d"), "scene", AtLink::WriteThrough, Flush::FileSystem));
    EXPECT_EQ(Slurp(folder / "side.qvm"), "materials");
    EXPECT_EQ(Slurp(folder / "main.qv3d"), "scene");
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"main.qv3d", "side.c3d", "side.qvm"}));
}

// A shared design may name a FIFO or a device: every reader gives up at once instead of waiting
// for a writer or reading without end.
TEST_F(FilesTest, ReadersRefuseFifosAndDevicesAtOnce)
{
    const tests::support::Fifo fifo(prog.OnDisk("\\shared\\scene.wir"));
    const struct {
        const char* name;
        std::function<bool(const std::string&)> read;
    } readers[] = {
        {"ReadFile", [](const std::string& path) { return ReadFile(path).has_value(); }},
        {"text", [](const std::string& path) { return OpenFile(path, "r") != nullptr; }},
        {"binary", [](const std::string& path) { return OpenFile(path, "rb") != nullptr; }},
        {"update", [](const std::string& path) { return OpenFile(path, "r+b") != nullptr; }},
        {"bounded", [](const std::string& path) { return ReadBoundedFile(path, 100).has_value(); }},
    };
    for (const auto& reader : readers) {
        for (const std::string& path : {ProgramPath("\\SHARED\\Scene.wir"), std::string("/dev/zero")}) {
            SCOPED_TRACE(std::string(reader.name) + " " + path);
            tests::support::ExpectRefused([&] { return reader.read(path); }, fifo);
        }
    }
}

TEST_F(FilesTest, BoundedReadsTakeKernelFilesWholeButNothingPastTheLimit)
{
    // /proc reports a size of 0: a read of the size found would take nothing.
    const std::optional<std::string> stat = ReadBoundedFile("/proc/self/stat", 4096);
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->substr(0, stat->find(' ')), std::to_string(::getpid()));
    const auto file = prog.WriteBytes("\\ten.txt", "0123456789");
    EXPECT_EQ(ReadBoundedFile(file, 10), "0123456789");
    EXPECT_EQ(ReadBoundedFile(file, 9), std::nullopt);
}

TEST_F(FilesTest, ALinkIsWrittenThroughOnlyWhenAsked)
{
    const stdfs::path outside = prog.WriteBytes("\\outside\\target.txt", "kept");
    prog.MakeFolder("\\scene");
    stdfs::create_symlink(outside, prog.OnDisk("\\scene\\bed.qvm"));
    stdfs::create_symlink(prog.OnDisk("\\outside\\missing.txt"), prog.OnDisk("\\scene\\bed.c3d"));

    for (const char* name : {"\\scene\\bed.qvm", "\\scene\\bed.c3d"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(CanWriteFile(ProgramPath(name), AtLink::Refuse));
        EXPECT_FALSE(WriteFile(ProgramPath(name), "planted", AtLink::Refuse));
    }
    EXPECT_EQ(Slurp(outside), "kept");
    EXPECT_FALSE(stdfs::exists(prog.OnDisk("\\outside\\missing.txt")));
    EXPECT_TRUE(stdfs::is_symlink(prog.OnDisk("\\scene\\bed.qvm")));

    EXPECT_TRUE(CanWriteFile(ProgramPath("\\scene\\bed.qvm")));
    EXPECT_TRUE(CanWriteFile(ProgramPath("\\scene\\new.qvm"), AtLink::Refuse));
    EXPECT_FALSE(stdfs::exists(prog.OnDisk("\\scene\\new.qvm")));
    EXPECT_FALSE(CanWriteFile(ProgramPath("\\scene")));
    EXPECT_FALSE(CanWriteFile(ProgramPath("\\missing\\a.qvm")));
    EXPECT_EQ(std::distance(stdfs::directory_iterator(prog.OnDisk("\\scene")), stdfs::directory_iterator()), 2);
}

// Only a link whose target, after every link, lies outside its own folder leads out; a dangling
// one leads nowhere, as a missing name does.
TEST_F(FilesTest, ALinkLeadsOutOfItsFolderOnlyWhenItsTargetLiesElsewhere)
{
    prog.WriteBytes("\\outside\\secret.png", "private");
    prog.WriteBytes("\\room\\bed.png", "picture");
    prog.WriteBytes("\\room\\drawings\\bed.qvw", "drawing");
    const struct {
        const char* name;
        const char* target;  // relative to the room folder; nullptr: a regular file or none
        bool leadsOut;
    } cases[] = {
        {"bed.png", nullptr, false},
        {"missing.png", nullptr, false},
        {"bed.qvw", "drawings/bed.qvw", false},
        {"again.png", "bed.png", false},
        {"own.png", "../outside/secret.png", true},
        {"chain.png", "own.png", true},
        {"gone.png", "nowhere.png", false},
    };
    for (const auto& c : cases)
        if (c.target)
            stdfs::create_symlink(c.target, prog.OnDisk(std::string("\\room\\") + c.name));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeadsOutOfItsFolder(ProgramPath(std::string("\\room\\") + c.name)), c.leadsOut);
    }
}

TEST_F(FilesTest, CopyFailsWhenTheTargetExistsUnlessToldToOverwrite)
{
    prog.WriteBytes("\\update\\update.exe", "new");
    const stdfs::path target = prog.WriteBytes("\\Update.EXE", "old");
    const std::string from = ProgramPath("\\update\\update.exe");
    const std::string to = ProgramPath("\\Update.EXE");

    EXPECT_FALSE(CopyFile(from, to));
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_TRUE(CopyFile(from, to, IfExists::Overwrite));
    EXPECT_EQ(Slurp(target), "new");

    EXPECT_TRUE(CopyFile(from, ProgramPath("\\update\\copy.exe")));
    EXPECT_EQ(ReadFile(ProgramPath("\\update\\copy.exe")), "new");
    EXPECT_FALSE(CopyFile(ProgramPath("\\update\\missing.exe"), ProgramPath("\\update\\x.exe")));
    EXPECT_FALSE(CopyFile(ProgramPath("\\update"), ProgramPath("\\x")));
    EXPECT_FALSE(CopyFile(from, from, IfExists::Overwrite));
    EXPECT_EQ(Slurp(prog.OnDisk("\\update\\update.exe")), "new");
}

// A copy takes its target's name only once it is whole: on a full disk the old file stays as it
// was and nothing is left beside it; a link at the target is replaced, never followed.
TEST_F(FilesTest, ACopyReplacesItsTargetWholeOrNotAtAll)
{
    const std::string oldOrder(4012, 'o');
    const std::string newOrder(20000, 'n');
    const stdfs::path order = prog.WriteBytes("\\orders\\order.txt", oldOrder);
    const stdfs::path incoming = prog.WriteBytes("\\incoming\\order.txt", newOrder);
    ASSERT_EQ(::chmod(incoming.c_str(), 0640), 0);
    const std::string from = ProgramPath("\\incoming\\order.txt");
    {
        const FileSizeLimit full(4096);
        EXPECT_FALSE(CopyFile(from, ProgramPath("\\orders\\order.txt"), IfExists::Overwrite));
        EXPECT_FALSE(CopyFile(from, ProgramPath("\\orders\\new.txt")));
    }
    EXPECT_TRUE(Slurp(order) == oldOrder) << Slurp(order).size() << " bytes";
    EXPECT_EQ(SortedNames(order.parent_path()), std::vector<std::string>{"order.txt"});

    EXPECT_TRUE(CopyFile(from, ProgramPath("\\orders\\order.txt"), IfExists::Overwrite));
    EXPECT_TRUE(Slurp(order) == newOrder) << Slurp(order).size() << " bytes";
    EXPECT_EQ(stdfs::status(order).permissions() & stdfs::perms::all,
              stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read);

    const stdfs::path outside = prog.WriteBytes("\\outside\\kept.txt", "kept");
    const stdfs::path linked = prog.OnDisk("\\orders\\linked.txt");
    const stdfs::path dangling = prog.OnDisk("\\orders\\dangling.txt");
    stdfs::create_symlink(outside, linked);
    stdfs::create_symlink(prog.OnDisk("\\outside\\missing.txt"), dangling);
    EXPECT_FALSE(CopyFile(from, ProgramPath("\\orders\\dangling.txt")));
    EXPECT_TRUE(stdfs::is_symlink(dangling));
    for (const stdfs::path& link : {linked, dangling}) {
        SCOPED_TRACE(link.string());
        EXPECT_TRUE(CopyFile(from, ProgramPath("\\orders\\" + link.filename().string()), IfExists::Overwrite));
        EXPECT_FALSE(stdfs::is_symlink(link));
        EXPECT_TRUE(Slurp(link) == newOrder) << Slurp(link).size() << " bytes";
    }
    EXPECT_EQ(Slurp(outside), "kept");
    EXPECT_FALSE(stdfs::exists(prog.OnDisk("\\outside\\missing.txt")));
}

// Files written together are all replaced or none is: a second file that does not fit, or
// cannot take its name, leaves the first as it was (or absent, when it was new).
TEST_F(FilesTest, FilesWrittenTogetherAreAllReplacedOrNone)
{
    const std::string bigPicture(8192, 'j');
    const struct {
        const char* name;
        bool designExisted;
        bool folderInThePictureName;
    } cases[] = {
        {"picture does not fit", true, false},
        {"picture cannot take its name", true, true},
        {"new design, picture cannot take its name", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempProgramFolder folder;
        const stdfs::path design = folder.OnDisk("\\地面.pa");
        const stdfs::path picture = folder.OnDisk("\\地面.jpg");
        if (c.designExisted)
            folder.WriteBytes("\\地面.pa", "old design");
        if (c.folderInThePictureName)
            folder.MakeFolder("\\地面.jpg");
        else
            folder.WriteBytes("\\地面.jpg", "old picture");
        const std::vector<std::string> before = SortedNames(folder.Path());
        const std::string designPath = ProgramPath("\\地面.pa");
        const std::string picturePath = ProgramPath("\\地面.jpg");
        const FileBytes files[] = {{designPath, "new design"}, {picturePath, bigPicture}};
        {
            std::optional<FileSizeLimit> full;
            if (!c.folderInThePictureName)
                full.emplace(4096);
            EXPECT_FALSE(WriteFiles(files));
        }
        EXPECT_EQ(SortedNames(folder.Path()), before);
        if (c.designExisted) {
            EXPECT_EQ(Slurp(design), "old design");
        }
        if (!c.folderInThePictureName) {
            EXPECT_EQ(Slurp(picture), "old picture");
            EXPECT_TRUE(WriteFiles(files));
            EXPECT_EQ(Slurp(design), "new design");
            EXPECT_TRUE(Slurp(picture) == bigPicture) << Slurp(picture).size() << " bytes";
            EXPECT_EQ(SortedNames(folder.Path()), before);
        }
    }
}

// Files kept while another writer replaces them come back as they were when a later step fails,
// a file that was not there goes again, and a save that went through keeps what it wrote; no
// second name is left either way, and a link stays a link.
TEST_F(FilesTest, KeptFilesComeBackAfterAFailedSaveAndStayReplacedAfterOne)
{
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed" : "went through");
        const TempProgramFolder folder;
        folder.WriteBytes("\\d.qv3d", "old scene");
        folder.WriteBytes("\\elsewhere\\p.qvd", "old plan");
        stdfs::create_symlink(folder.OnDisk("\\elsewhere\\p.qvd"), folder.OnDisk("\\d.qvd"));
        folder.WriteBytes("\\untouched.qv3d", "untouched");
        const std::vector<std::string> paths{ProgramPath("\\d.qv3d"), ProgramPath("\\d.qvd"), ProgramPath("\\new.qv3d"),
                                             ProgramPath("\\untouched.qv3d")};
        {
            KeptFiles kept(paths);
            ASSERT_TRUE(kept.AllKept());
            for (const char* name : {"\\d.qv3d", "\\d.qvd", "\\new.qv3d"})
                ASSERT_TRUE(WriteFile(ProgramPath(name), "new"));
            if (failed)
                kept.Restore();
        }
        EXPECT_EQ(Slurp(folder.OnDisk("\\d.qv3d")), failed ? "old scene" : "new");
        EXPECT_EQ(Slurp(folder.OnDisk("\\elsewhere\\p.qvd")), failed ? "old plan" : "new");
        EXPECT_TRUE(stdfs::is_symlink(folder.OnDisk("\\d.qvd")));
        EXPECT_EQ(stdfs::exists(folder.OnDisk("\\new.qv3d")), !failed);
        EXPECT_EQ(Slurp(folder.OnDisk("\\untouched.qv3d")), "untouched");
        std::vector<std::string> expected{"d.qv3d", "d.qvd", "elsewhere", "untouched.qv3d"};
        if (!failed)
            expected.insert(expected.begin() + 3, "new.qv3d");
        EXPECT_EQ(SortedNames(folder.Path()), expected);
        EXPECT_EQ(SortedNames(folder.OnDisk("\\elsewhere")), std::vector<std::string>{"p.qvd"});
    }
    // A link that leads nowhere is no file that could be put back.
    const TempProgramFolder folder;
    stdfs::create_symlink(folder.OnDisk("\\gone.qv3d"), folder.OnDisk("\\d.qv3d"));
    const std::vector<std::string> dangling{ProgramPath("\\d.qv3d")};
    EXPECT_FALSE(KeptFiles(dangling).AllKept());
}

// Inside a hold the files a thread replaces keep their old bytes in place, the new ones waiting
// beside them (what a kill then leaves), while new names are written at once; placed, the new
// bytes stand, the last of two writes of one file; dropped, or never taken, the old ones stay and
// nothing is left beside them. A hold that lets writes through, inside one, writes at once.
TEST_F(FilesTest, HeldReplacementsWaitBesideTheOldFilesUntilPlaced)
{
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed" : "dropped");
        const TempProgramFolder folder;
        folder.WriteBytes("\\side\\a.qvm", "old a");
        folder.WriteBytes("\\side\\b.c3d", "old b");
        folder.WriteBytes("\\side\\main.qv3d", "old main");
        folder.WriteBytes("\\models\\b.c3d", "new b");
        WaitingFiles waiting;
        {
            ReplacementHold hold;
            ASSERT_TRUE(WriteFile(ProgramPath("\\side\\a.qvm"), "first a"));
            ASSERT_TRUE(WriteFile(ProgramPath("\\side\\a.qvm"), "new a"));
            ASSERT_TRUE(CopyFile(ProgramPath("\\models\\b.c3d"), ProgramPath("\\side\\b.c3d"), IfExists::Overwrite));
            ASSERT_TRUE(WriteFile(ProgramPath("\\side\\c.png"), "new c"));
            {
                const ReplacementHold through(false);
                ASSERT_TRUE(WriteFile(ProgramPath("\\side\\main.qv3d"), "new main"));
            }
            waiting = hold.Take();
        }
        EXPECT_EQ(Slurp(folder.OnDisk("\\side\\a.qvm")), "old a");
        EXPECT_EQ(Slurp(folder.OnDisk("\\side\\b.c3d")), "old b");
        EXPECT_EQ(Slurp(folder.OnDisk("\\side\\c.png")), "new c");
        EXPECT_EQ(Slurp(folder.OnDisk("\\side\\main.qv3d")), "new main");
        EXPECT_EQ(SortedNames(folder.OnDisk("\\side")).size(), 6u) << "not one new file beside each held one";
        if (placed)
            EXPECT_TRUE(waiting.Place());
        else
            waiting.Drop();
        EXPECT_EQ(Slurp(folder.OnDisk("\\side\\a.qvm")), placed ? "new a" : "old a");
        EXPECT_EQ(Slurp(folder.OnDisk("\\side\\b.c3d")), placed ? "new b" : "old b");
        EXPECT_EQ(SortedNames(folder.OnDisk("\\side")), (std::vector<std::string>{"a.qvm", "b.c3d", "c.png", "main.qv3d"}));
    }
    const TempProgramFolder folder;
    folder.WriteBytes("\\a.qvm", "old a");
    {
        const ReplacementHold hold;
        ASSERT_TRUE(WriteFile(ProgramPath("\\a.qvm"), "new a"));
    }
    EXPECT_EQ(Slurp(folder.OnDisk("\\a.qvm")), "old a");
    EXPECT_EQ(SortedNames(folder.Path()), std::vector<std::string>{"a.qvm"});
}

TEST_F(FilesTest, DeletesFilesButNotFolders)
{
    const stdfs::path file = prog.WriteBytes("\\Temp\\OuterBoundary.xml", "<b/>");
    EXPECT_FALSE(DeleteFile(ProgramPath("\\temp")));
    EXPECT_TRUE(DeleteFile(ProgramPath("\\temp\\OuterBoundary.xml")));
    EXPECT_FALSE(stdfs::exists(file));
    EXPECT_FALSE(DeleteFile(ProgramPath("\\temp\\OuterBoundary.xml")));
    EXPECT_TRUE(stdfs::is_directory(prog.OnDisk("\\Temp")));
}

TEST_F(FilesTest, CreatesFoldersWithParentsInsideExistingMixedCaseOnes)
{
    prog.MakeFolder("\\WebBase");
    EXPECT_TRUE(CreateFolder(ProgramPath("\\webbase\\files\\")));
    EXPECT_TRUE(stdfs::is_directory(prog.OnDisk("\\WebBase\\files")));
    EXPECT_FALSE(stdfs::exists(prog.OnDisk("\\webbase")));
    EXPECT_TRUE(CreateFolder(ProgramPath("\\WEBBASE\\files")));  // already there

    prog.WriteBytes("\\plain.txt", "x");
    EXPECT_FALSE(CreateFolder(ProgramPath("\\plain.txt")));
    EXPECT_FALSE(CreateFolder(ProgramPath("\\plain.txt\\sub")));
}

// In a folder holding "room.cfd", "room.qvd" and the side folder "room", every write of "Room.…"
// creates or replaces exactly that name: the lower-case twins, found by reading when a stored
// name differs in case, are other files and stay as they were.
TEST_F(FilesTest, AWriteCreatesOrReplacesExactlyTheNameGivenNeverItsCaseTwin)
{
    const struct {
        const char* name;
        std::function<bool(const std::string& folder)> write;
        const char* written;  // the new entry, "" when the write is refused
    } cases[] = {
        {"WriteFile", [](const std::string& f) { return WriteFile(f + "\\Room.qvd", "new"); }, "Room.qvd"},
        {"WriteFiles",
         [](const std::string& f) {
             const std::string design = f + "\\Room.cfd";
             const std::string scene = f + "\\Room.qvd";
             const FileBytes files[] = {{design, "new"}, {scene, "new"}};
             return WriteFiles(files);
         },
         "Room.cfd"},
        {"stdio w", [](const std::string& f) { return OpenFile(f + "\\Room.cfd", "wb") != nullptr; }, "Room.cfd"},
        {"stdio a", [](const std::string& f) { return OpenFile(f + "\\Room.cfd", "ab") != nullptr; }, "Room.cfd"},
        {"copy over",
         [](const std::string& f) { return CopyFile(f + "\\other.txt", f + "\\Room.cfd", IfExists::Overwrite); },
         "Room.cfd"},
        {"copy beside", [](const std::string& f) { return CopyFile(f + "\\other.txt", f + "\\Room.cfd"); }, ""},
        {"delete", [](const std::string& f) { return DeleteFile(f + "\\Room.cfd"); }, ""},
        {"folder", [](const std::string& f) { return CreateFolder(f + "\\Room"); }, "Room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempProgramFolder folder;
        folder.WriteBytes("\\designs\\room.cfd", "room design");
        folder.WriteBytes("\\designs\\room.qvd", "room plan");
        folder.WriteBytes("\\designs\\room\\wall.jpg", "room picture");
        folder.WriteBytes("\\designs\\other.txt", "other");
        const std::string designs = ProgramPath("\\designs");
        EXPECT_TRUE(Exists(designs + "\\Room.cfd"));
        EXPECT_FALSE(ExistsAsNamed(designs + "\\Room.cfd"));
        EXPECT_TRUE(ExistsAsNamed(designs + "\\room.cfd"));

        EXPECT_EQ(c.write(designs), *c.written != '\0');
        std::vector<std::string> names = {"other.txt", "room", "room.cfd", "room.qvd"};
        if (*c.written != '\0')
            names.push_back(c.written);
        if (std::string_view(c.name) == "WriteFiles")
            names.push_back("Room.qvd");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(SortedNames(folder.OnDisk("\\designs")), names);
        EXPECT_EQ(Slurp(folder.OnDisk("\\designs\\room.cfd")), "room design");
        EXPECT_EQ(Slurp(folder.OnDisk("\\designs\\room.qvd")), "room plan");
        EXPECT_EQ(SortedNames(folder.OnDisk("\\designs\\room")), std::vector<std::string>{"wall.jpg"});
        // Each name reads its own file: the exact one first.
        if (std::string_view(c.written) == "Room.qvd") {
            EXPECT_EQ(ReadFile(designs + "\\Room.qvd"), "new");
        }
        EXPECT_EQ(ReadFile(designs + "\\room.qvd"), "room plan");
    }
}

TEST_F(FilesTest, CurrentFolderRestorerPutsTheFolderBack)
{
    const std::string before = GetCurrentFolder();
    {
        const CurrentFolderRestorer restore;
        prog.MakeFolder("\\Render");
        ASSERT_TRUE(SetCurrentFolder(ProgramPath("\\render")));
        EXPECT_EQ(GetCurrentFolder(), prog.OnDisk("\\Render").string());
        EXPECT_FALSE(SetCurrentFolder(ProgramPath("\\missing")));
        EXPECT_EQ(GetCurrentFolder(), prog.OnDisk("\\Render").string());
    }
    EXPECT_EQ(GetCurrentFolder(), before);
}

// "乗" is 81 5C in GBK: a byte-wise GBK path splitter would cut it at the "\". Inside,
// names are UTF-8, so it is created, listed and found like any other.
TEST_F(FilesTest, NameWithBackslashTrailByteInGbkSurvivesEveryStep)
{
    const std::string gbk = platform::text::Utf8ToGbk("乗").text;
    ASSERT_EQ(gbk, "\x81\x5C");

    const std::string path = ProgramPath("\\temp\\乗\\乗床.c3d");
    ASSERT_TRUE(CreateFolder(ProgramPath("\\temp\\乗")));
    ASSERT_TRUE(WriteFile(path, gbk));
    const auto entries = ListFolder(ProgramPath("\\TEMP\\乗"), "*.C3D");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "乗床.c3d");
    EXPECT_EQ(Resolve(ProgramPath("\\Temp\\乗\\乗床.C3D")), prog.OnDisk("\\temp\\乗\\乗床.c3d"));
    EXPECT_EQ(ReadFile("C:\\old\\temp\\乗\\乗床.c3d"), gbk);
    EXPECT_TRUE(CopyFile(path, ProgramPath("\\temp\\乗\\乗.bak")));
    EXPECT_TRUE(DeleteFile(ProgramPath("\\temp\\乗\\乗.bak")));
}

TEST(SpecialFolder, MapsShellFolderIdsToTheDesktopsFolders)
{
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(FindSpecialFolder(0x0028), stdfs::path(home).lexically_normal().string());
    EXPECT_EQ(FindSpecialFolder(0x8028), FindSpecialFolder(0x0028));  // CSIDL_FLAG_CREATE
    EXPECT_TRUE(FindSpecialFolder(0x0005));
    EXPECT_FALSE(FindSpecialFolder(0x0024));  // CSIDL_WINDOWS has no counterpart
}

}  // namespace
