// Path texts find their files whatever the case of their names, foreign absolute paths land
// in the program folder, and stored names never lead out of their base folder.
#include "platform/fs/PathResolve.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace stdfs = std::filesystem;
using namespace platform::fs;
using tests::support::TempFolder;
using tests::support::TempProgramFolder;

// Google Test builds this fixture anew for each test, so files written under one test's program
// folder never show up in another. WriteBytes and MakeFolder hand back the place on disk, and that
// is what the tests compare the answers with.
class PathResolveTest : public testing::Test {
protected:
    TempProgramFolder prog;
};

TEST_F(PathResolveTest, FindsMixedCaseLibraryFilesFromLowerCaseSubPaths)
{
    // The returned path carries the names as stored, so comparing with it proves that Resolve
    // answers with the spelling on disk and not with the one it was asked for.
    const stdfs::path bed = prog.WriteBytes("\\Elements\\Objects\\Bed.C3D", "mesh");
    // The last spelling adds steps to be folded away: "." stays put, ".." goes back from "objects"
    // to "elements", and the doubled separator counts as one.
    for (const char* sub : {"\\elements\\objects\\bed.c3d", "/ELEMENTS/objects/BED.c3d", "\\Elements\\Objects\\Bed.C3D",
                            "\\elements\\.\\objects\\..\\objects\\\\bed.c3d"}) {
        SCOPED_TRACE(sub);
        EXPECT_EQ(Resolve(ProgramPath(sub)), bed);
    }
    // A folder is found as well as a file, and a separator at its end does not matter.
    EXPECT_EQ(Resolve(ProgramPath("\\elements\\objects\\")), bed.parent_path());
    EXPECT_FALSE(Resolve(ProgramPath("\\elements\\objects\\bed.c3dx")));
    // A file in the middle of a path leads nowhere, since nothing can lie below it.
    EXPECT_FALSE(Resolve(ProgramPath("\\elements\\objects\\bed.c3d\\more")));
    EXPECT_FALSE(Resolve(""));
}

TEST_F(PathResolveTest, PrefersTheExactNameAndElseTheFirstInByteOrder)
{
    // The two names differ in case alone, so this test needs a file system that tells them apart;
    // elsewhere the second write would land on the first file.
    const stdfs::path upper = prog.WriteBytes("\\maps\\WOOD.jpg", "1");
    const stdfs::path lower = prog.WriteBytes("\\maps\\wood.jpg", "2");
    EXPECT_EQ(Resolve(ProgramPath("\\maps\\wood.jpg")), lower);
    EXPECT_EQ(Resolve(ProgramPath("\\maps\\WOOD.jpg")), upper);
    // "Wood.JPG" equals neither name exactly, so byte order decides: "W" (0x57) sorts before "w"
    // (0x77), and "WOOD.jpg" wins on every run, whatever order the folder is listed in.
    EXPECT_EQ(Resolve(ProgramPath("\\maps\\Wood.JPG")), upper);
}

TEST_F(PathResolveTest, ReRootsForeignAbsolutePathsAtTheProgramFolder)
{
    const stdfs::path bed = prog.WriteBytes("\\Elements\\Objects\\Bed.C3D", "mesh");
    const stdfs::path cabinet = prog.WriteBytes("\\定制产品\\衣柜\\柜体.xml", "<x/>");
    struct Case {
        const char* path;
        stdfs::path expected;
    };
    // Leading parts are given up until one names a library folder from which the rest can be
    // found: in the first case "C:", "Program Files" and "X" go, and "elements\objects\bed.c3d" is
    // looked up below the program folder. "objects" is no such starting name, although Elements
    // holds a folder called that. An empty expected path stands for no answer.
    const Case cases[] = {
        {"C:\\Program Files\\X\\elements\\objects\\bed.c3d", bed},
        {"c:/QUVA/ELEMENTS/Objects/BED.C3D", bed},
        {"\\\\server\\share\\elements\\objects\\bed.c3d", bed},
        {"/home/other/prog/elements/objects/bed.c3d", bed},
        // The first library name ("temp") leads nowhere; the next one ("elements") does.
        {"D:\\temp\\old\\elements\\objects\\bed.c3d", bed},
        {"E:\\安装\\定制产品\\衣柜\\柜体.xml", cabinet},
        {"C:\\Program Files\\X\\objects\\bed.c3d", {}},
        {"C:\\elements\\objects\\missing.c3d", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto found = Resolve(c.path);
        if (c.expected.empty())
            EXPECT_FALSE(found);
        else
            EXPECT_EQ(found, c.expected);
    }
}

TEST_F(PathResolveTest, ResolvesRelativeTextsFromTheCurrentFolderWithoutReRooting)
{
    const stdfs::path bed = prog.WriteBytes("\\elements\\objects\\bed.c3d", "mesh");
    // Declared before the change, so the old current folder comes back even if the ASSERT below
    // leaves the test early, and before the fixture removes its temporary folder.
    const CurrentFolderRestorer restore;
    ASSERT_TRUE(SetCurrentFolder(ProgramPath("\\ELEMENTS")));
    EXPECT_EQ(Resolve("Objects\\Bed.c3d"), bed);
    EXPECT_EQ(Resolve("..\\elements\\objects\\bed.c3d"), bed);
    // From inside "elements" this text would need a second "elements" below it. The file does
    // exist seen from the program folder, so an answer here would mean that a relative text had
    // been re-rooted.
    EXPECT_FALSE(Resolve("elements\\objects\\bed.c3d"));
}

TEST_F(PathResolveTest, FallsBackToTheFileNameInTheGivenFolder)
{
    const stdfs::path tile = prog.WriteBytes("\\Maps\\瓷砖.JPG", "jpg");
    // No part of this path names a library folder, so plain Resolve finds nothing; that makes the
    // next answer the work of the fallback alone.
    EXPECT_FALSE(Resolve("C:\\Users\\a\\Desktop\\瓷砖.jpg"));
    // Only the last part, the file name, is carried over into the given folder, and it is matched
    // without case there: "瓷砖.jpg" finds "瓷砖.JPG".
    EXPECT_EQ(ResolveWithFallback("C:\\Users\\a\\Desktop\\瓷砖.jpg", ProgramPath("\\maps")), tile);
    EXPECT_EQ(ResolveWithFallback("瓷砖.jpg", ProgramPath("\\maps\\")), tile);
    EXPECT_FALSE(ResolveWithFallback("C:\\a\\other.jpg", ProgramPath("\\maps")));
    // The given folder exists, but a path that ends in a separator must not be answered with that
    // folder itself.
    EXPECT_FALSE(ResolveWithFallback("C:\\a\\", ProgramPath("\\maps")));
}

TEST_F(PathResolveTest, ACacheScopeKeepsItsAnswersUntilTheLibraryChangesAFileOrTheScopeEnds)
{
    // The folder has to exist from the start, so that the first look-up misses the file and not
    // its folder.
    prog.MakeFolder("\\Media");
    const std::string side = ProgramPath("\\media\\wallside.qvm");
    stdfs::path made;
    {
        const ResolveCache pass;
        // This miss is remembered by the scope, which is why the file made next stays unseen.
        EXPECT_FALSE(Resolve(side));
        made = prog.WriteBytes("\\Media\\WallSide.QVM", "q");  // behind the library's back
        EXPECT_FALSE(Resolve(side));
        {
            // A nested scope starts without the outer one's answers, so it looks at the disk and
            // finds the file.
            const ResolveCache inner;
            EXPECT_EQ(Resolve(side), made);
        }
        // The inner scope's finding is not passed outwards: once it ends, the outer scope gives
        // its own remembered miss again.
        EXPECT_FALSE(Resolve(side));
        // A write through the library drops the remembered answers, even though it concerns
        // another file than the one asked for.
        ASSERT_TRUE(WriteFile(ProgramPath("\\media\\wallside.txt"), "x"));
        EXPECT_EQ(Resolve(side), made);
        stdfs::remove(made);
        // Hits are kept like misses: the file is already gone, yet the scope still names it. A
        // caller inside a scope therefore can't take an answer as proof that the file exists now.
        EXPECT_EQ(Resolve(side), made);
        const CurrentFolderRestorer restore;
        // Changing the current folder drops the answers too, because a relative text means another
        // place afterwards. The removed file is now missed.
        ASSERT_TRUE(SetCurrentFolder(ProgramPath("\\media")));
        EXPECT_FALSE(Resolve(side));
        EXPECT_FALSE(Resolve("wallside.qvm"));
        prog.WriteBytes("\\Media\\WallSide.QVM", "q");
        // The miss of the relative text is remembered just like that of a full path, so the file
        // written again stays unseen until the scope ends.
        EXPECT_FALSE(Resolve("wallside.qvm"));
    }
    EXPECT_EQ(Resolve(side), made);
}

TEST_F(PathResolveTest, ACacheScopeListsEachFolderOnceUntilTheLibraryChangesAFileOrTheScopeEnds)
{
    const stdfs::path side = prog.WriteBytes("\\Media\\WallSide.3DS", "m");
    const stdfs::path upper = prog.WriteBytes("\\Media\\WALLBT.3ds", "m");
    const stdfs::path lower = prog.WriteBytes("\\Media\\wallbt.3DS", "m");
    // The counter keeps running across scopes and tests, so only differences between two readings
    // mean anything.
    std::size_t listed = FolderListings();
    {
        const ResolveCache load;
        // Every name differs, so no answer is remembered: only the folders' listings are.
        for (int i = 0; i < 50; ++i) {
            EXPECT_FALSE(Resolve(ProgramPath("\\media\\missing" + std::to_string(i) + ".c3d")));
            // Odd rounds ask in lower case and even ones with the stored spelling; both must be
            // served from the same listing.
            EXPECT_EQ(Resolve(ProgramPath("\\MEDIA\\" + std::string(i % 2 ? "wallside.3ds" : "WallSide.3DS"))), side);
        }
        EXPECT_EQ(Resolve(ProgramPath("\\media\\WallBt.3ds")), upper);  // the first in byte order
        EXPECT_EQ(Resolve(ProgramPath("\\media\\wallbt.3DS")), lower);  // the exact name
        // 102 look-ups, two in each of 50 rounds and two for the twins, cost two listings in all.
        EXPECT_EQ(FolderListings() - listed, 2u);  // the program folder and the media folder

        // A file the library writes is seen at once, one made behind its back is not.
        ASSERT_TRUE(WriteFile(ProgramPath("\\media\\made.c3d"), "m"));
        // The folder appears as stored, "Media", and the file as the library wrote it, "made.c3d",
        // whatever case the question used.
        EXPECT_EQ(Resolve(ProgramPath("\\MEDIA\\Made.C3D")), prog.Path() / "Media" / "made.c3d");
        prog.WriteBytes("\\Media\\Behind.c3d", "m");
        EXPECT_FALSE(Resolve(ProgramPath("\\media\\behind.c3d")));
        listed = FolderListings();
    }
    EXPECT_EQ(Resolve(ProgramPath("\\media\\behind.c3d")), prog.Path() / "Media" / "Behind.c3d");
    // Outside a scope every miss lists the folders again.
    listed = FolderListings();
    EXPECT_FALSE(Resolve(ProgramPath("\\media\\missing1.c3d")));
    // The cost of one miss is measured instead of fixed, since it depends on how many folders are
    // walked. The check that it is above zero keeps the doubled count below from holding trivially
    // as 0 == 0.
    const std::size_t once = FolderListings() - listed;
    EXPECT_FALSE(Resolve(ProgramPath("\\media\\missing1.c3d")));
    EXPECT_GT(once, 0u);
    EXPECT_EQ(FolderListings() - listed, 2 * once);
}

TEST_F(PathResolveTest, ACacheScopeKnowsAFolderFromTheLookUpThatFoundIt)
{
    const stdfs::path side = prog.WriteBytes("\\Media\\WallSide.3DS", "m");
    const std::string media = ProgramPath("\\media");
    const std::string file = ProgramPath("\\media\\wallside.3ds");
    const ResolveCache load;
    // Thirteen questions follow, four in each of three rounds and one at the end, but they use
    // just three different texts: the folder, the file and the file with "x" added. Each text may
    // be looked up once, whichever function asks first, and the missing one counts as well.
    const std::size_t looked = PathsLookedUp();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsFolder(media));
        EXPECT_FALSE(IsFolder(file));
        EXPECT_TRUE(Exists(file));
        EXPECT_FALSE(IsFolder(file + "x"));
    }
    EXPECT_EQ(ResolveEntry(file)->path, side);
    EXPECT_EQ(PathsLookedUp() - looked, 3u);
}

TEST_F(PathResolveTest, AMessageNamingAMissingFileKeepsTheScopesListings)
{
    const stdfs::path side = prog.WriteBytes("\\Media\\WallSide.3DS", "m");
    const std::string file = ProgramPath("\\media\\wallside.3ds");
    const ResolveCache load;
    // Fills the scope with the folder listings and this answer before the counters are read, so
    // that the message's own cost shows.
    EXPECT_EQ(Resolve(file), side);
    const std::size_t listed = FolderListings();
    const std::size_t looked = PathsLookedUp();
    // "Media" is found on disk and takes its stored case; "new" and "wall.c3d" don't exist and are
    // joined on as given.
    EXPECT_EQ(DisplayPath(ProgramPath("\\MEDIA\\new\\wall.c3d")), (prog.Path() / "Media" / "new" / "wall.c3d").string());
    EXPECT_EQ(Resolve(file), side);
    // This spelling has not been asked for yet, so it is looked up, but the listing already held
    // is enough to answer it.
    EXPECT_EQ(Resolve(ProgramPath("\\media\\WALLSIDE.3ds")), side);
    EXPECT_EQ(FolderListings(), listed);
    EXPECT_EQ(PathsLookedUp() - looked, 2u);  // the message's text and the new spelling
}

TEST_F(PathResolveTest, ResolvesTheFolderOfAFileToBeCreated)
{
    const stdfs::path temp = prog.MakeFolder("\\Temp\\Pavork");
    const stdfs::path existing = prog.WriteBytes("\\Temp\\Pavork\\12.JPG", "old");
    // The folder is matched without case, while the new file's name is kept exactly as asked for.
    EXPECT_EQ(ResolveForCreate(ProgramPath("\\temp\\pavork\\12.pa")), temp / "12.pa");
    EXPECT_EQ(ResolveForCreate(ProgramPath("\\temp\\pavork\\12.JPG")), existing);
    EXPECT_EQ(ResolveForCreate(ProgramPath("\\temp\\pavork\\12.jpg")), temp / "12.jpg");  // not the twin
    EXPECT_EQ(ResolveForCreate("C:\\Program Files\\X\\temp\\pavork\\13.jpg"), temp / "13.jpg");
    // The separator at the end is dropped, so the last part, "new", is what gets created.
    EXPECT_EQ(ResolveForCreate(ProgramPath("\\temp\\pavork\\new\\")), temp / "new");
    // Only the last part may be missing; a missing folder before it gives no answer.
    EXPECT_FALSE(ResolveForCreate(ProgramPath("\\temp\\missing\\12.pa")));
    // A drive alone leaves no name to create.
    EXPECT_FALSE(ResolveForCreate("C:\\"));
    EXPECT_FALSE(ResolveForCreate(""));
    // Here several missing parts in a row are allowed, unlike with ResolveForCreate, since the
    // folders are to be made as well.
    EXPECT_EQ(ResolveForCreateFolders(ProgramPath("\\temp\\pavork\\a\\b")), temp / "a" / "b");
    // The path is re-rooted at "WEBBASE" although no such folder exists yet in the program folder,
    // so the name keeps the case of the text.
    EXPECT_EQ(ResolveForCreateFolders("D:\\x\\WEBBASE\\files"), prog.Path() / "WEBBASE" / "files");
}

TEST_F(PathResolveTest, JoinKeepsStoredNamesBelowTheBaseFolder)
{
    const stdfs::path samples = prog.MakeFolder("\\elements\\Samples");
    prog.MakeFolder("\\elements\\Samples\\Room1");
    const std::string base = ProgramPath("\\elements\\samples");
    // "room1" takes the stored case of the existing folder; "a.jpg" does not exist and is kept as
    // given.
    EXPECT_EQ(Join(base, "room1\\a.jpg"), samples / "Room1" / "a.jpg");
    EXPECT_EQ(Join(base, "./new/sub\\b.qvd"), samples / "new" / "sub" / "b.qvd");
    EXPECT_EQ(Join(base, "Room1"), samples / "Room1");

    // A ".." part is refused even where the path would end up inside again, as in "a\..\b". The
    // last name is built with its length, because a plain literal would end at the NUL and test
    // the harmless name "a".
    const std::string refused[] = {"",      ".",        "..",           "..\\x",    "a/../../x", "a\\..\\b",
                                   "/etc/passwd", "\\x", "\\\\server\\x", "C:\\x",   "C:x",       "a:b",
                                   std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Join(base, name));
    }
    // A base folder that doesn't exist gives no answer either, however plain the name.
    EXPECT_FALSE(Join(ProgramPath("\\missing"), "a.jpg"));
}

TEST_F(PathResolveTest, JoinRefusesLinksThatLeadOutside)
{
    const TempFolder outside;
    const stdfs::path base = prog.MakeFolder("\\qvd");
    prog.MakeFolder("\\qvd\\inner");
    stdfs::create_directory_symlink(outside.Path(), base / "out");
    // The target file is never created, so this link leads outside and to nothing at once.
    stdfs::create_symlink(outside.Path() / "file.txt", base / "outfile.txt");
    // The target would lie inside the base but does not exist, and such a link is refused too.
    stdfs::create_symlink(base / "nowhere", base / "dangling");
    stdfs::create_directory_symlink(base / "inner", base / "in");

    for (const char* name : {"out\\x.jpg", "OUT/x.jpg", "outfile.txt", "dangling", "dangling\\x"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Join(ProgramPath("\\qvd"), name));
    }
    // A link that stays inside is allowed, and the answer keeps the link's own name, "in", instead
    // of its target "inner".
    EXPECT_EQ(Join(ProgramPath("\\qvd"), "in\\x.jpg"), base / "in" / "x.jpg");
}

TEST_F(PathResolveTest, MessagesShowThePlaceOnDiskNotTheSystemsPathText)
{
    const stdfs::path report = prog.WriteBytes("\\report\\report.htm", "<html/>");
    const stdfs::path cabinet = prog.WriteBytes("\\定制产品\\整体衣柜\\Bed.XML", "<x/>");
    const std::string folder = prog.Path().string();
    struct Case {
        std::string path;
        std::string shown;
    };
    // A path that can be placed in the program folder is shown with its stored names, also when it
    // came in as a foreign absolute one. The last case has no place there, so its text comes back
    // unchanged, backslashes included.
    const Case cases[] = {
        {ProgramPath("\\report\\report.htm"), report.string()},
        {ProgramPath("\\定制产品\\整体衣柜\\bed.xml"), cabinet.string()},
        {"C:\\Quva\\定制产品\\整体衣柜\\bed.xml", cabinet.string()},
        // Not written yet: the folders that exist are found, the rest joined with "/".
        {ProgramPath("\\REPORT\\new\\a.htm"), folder + "/report/new/a.htm"},
        {"D:\\other\\x.txt", "D:\\other\\x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DisplayPath(c.path), c.shown);
    }
}

}  // namespace
