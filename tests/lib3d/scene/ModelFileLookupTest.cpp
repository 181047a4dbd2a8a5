// The model and picture look-ups return the first existing file of their documented chains,
// matching names without case, and "" when the chain finds nothing.
#include "lib3d/records/PathText.h"
#include "lib3d/scene/MeshFileNames.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/fs/ProgramFolder.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lib3d;

struct LookupCase {
    const char* name;
    std::vector<const char*> files;  // sub-paths of the program folder written for the case
    std::string lookedFor;           // "<p>" stands for the program folder
    std::string sceneResources;      // likewise
    std::string found;               // likewise, up to case; "" for nothing
};

std::string WithFolder(std::string text, const std::string& folder)
{
    for (std::size_t at = text.find("<p>"); at != std::string::npos; at = text.find("<p>"))
        text.replace(at, 3, folder);
    return text;
}

void RunCases(const std::vector<LookupCase>& cases, std::string (*lookUp)(std::string_view, std::string_view))
{
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        tests::support::TempProgramFolder folder;
        for (const char* file : c.files)
            folder.WriteBytes(file, "x");
        const std::string root = platform::fs::GetProgramFolder();
        const std::string found = lookUp(WithFolder(c.lookedFor, root), WithFolder(c.sceneResources, root));
        // The look-ups lower-case what they build; the file system matches names without case.
        EXPECT_EQ(LowerAscii(found), LowerAscii(WithFolder(c.found, root)));
    }
}

TEST(ModelFileLookupTest, ModelChain)
{
    const std::vector<LookupCase> cases = {
        {"empty name", {}, "", "", ""},
        {"the name itself", {"\\lib\\Chair.3DS"}, "<p>\\lib\\chair.3ds", "", "<p>\\lib\\chair.3ds"},
        {"a .z3d name tries its .c3d first", {"\\lib\\chair.z3d", "\\lib\\chair.c3d"}, "<p>\\lib\\chair.z3d", "",
         "<p>\\lib\\chair.c3d"},
        {"a .z3d name is found beside itself", {"\\lib\\chair.z3d"}, "<p>\\lib\\chair.z3d", "", "<p>\\lib\\chair.z3d"},
        {"a missing .3ds is found as the .c3d beside it", {"\\lib\\chair.c3d"}, "<p>\\lib\\chair.3ds", "",
         "<p>\\lib\\chair.c3d"},
        {"scene side folders come before the model's folder", {"\\scenes\\hall\\chair.x", "\\lib\\chair.c3d"},
         "<p>\\lib\\chair.3ds", "D:\\gone\\old.qv3d,<p>\\scenes\\hall.qv3d", "<p>\\scenes\\hall\\chair.x"},
        {"no scene resources skip that step", {"\\lib\\chair.x"}, "<p>\\lib\\chair.3ds", "", "<p>\\lib\\chair.x"},
        {"library copy of the two last folders", {"\\models\\Sofas\\Leather\\sofa.3ds"},
         "D:\\old\\Sofas\\Leather\\sofa.x", "", "<p>\\models\\sofas\\leather\\sofa.3ds"},
        {"a bare name skips the library copy", {"\\product\\models\\chair.c3d", "\\product\\models\\chair.z3d"},
         "chair", "", "<p>\\product\\models\\chair.z3d"},
        {"fixed folders in order", {"\\media\\desk.c3d", "\\webbase\\files\\desk.3ds"}, "desk.x", "",
         "<p>\\webbase\\files\\desk.3ds"},
        {"the material models hold no .z3d", {"\\webbase\\materials\\models\\lamp.z3d"}, "lamp.c3d", "", ""},
        {"nothing", {"\\lib\\other.c3d"}, "<p>\\lib\\chair.c3d", "", ""},
    };
    RunCases(cases, [](std::string_view name, std::string_view scenes) { return ResolveModelFile(name, scenes); });
}

TEST(ModelFileLookupTest, PictureChain)
{
    const std::vector<LookupCase> cases = {
        {"empty name", {}, "", "", ""},
        {"the name itself", {"\\pics\\Oak.JPG"}, "<p>\\pics\\oak.jpg", "", "<p>\\pics\\oak.jpg"},
        {"a name without picture extension takes .jpg",
         {"\\pics\\oak.jpg"},
         "<p>\\pics\\oak",
         "",
         "<p>\\pics\\oak.jpg"},
        {"a missing Targa picture is found as the JPEG beside it",
         {"\\pics\\glass.jpg"},
         "<p>\\pics\\glass.tga",
         "",
         "<p>\\pics\\glass.jpg"},
        {"scene side folders by the file name",
         {"\\scenes\\hall\\Oak.jpg"},
         "D:\\other\\Oak.jpg",
         "<p>\\scenes\\hall.qv3d",
         "<p>\\scenes\\hall\\oak.jpg"},
        {"scene side folders take the JPEG of a Targa picture",
         {"\\scenes\\hall\\glass.jpg"},
         "D:\\other\\glass.tga",
         "<p>\\scenes\\hall.qv3d",
         "<p>\\scenes\\hall\\glass.jpg"},
        // A relative name: an absolute one with a "maps" folder would be found by the file
        // layer already, which re-roots it at the program folder from "maps" on.
        {"the folders below the first maps",
         {"\\maps\\a\\maps\\b\\oak.jpg"},
         "maps\\a\\maps\\b\\oak.jpg",
         "",
         "<p>\\maps\\a\\maps\\b\\oak.jpg"},
        {"an absolute name with a maps folder",
         {"\\maps\\a\\maps\\b\\oak.jpg"},
         "D:\\maps\\a\\maps\\b\\oak.jpg",
         "",
         "D:\\maps\\a\\maps\\b\\oak.jpg"},
        {"a name without maps folder is looked for in maps",
         {"\\maps\\oak.jpg"},
         "D:\\x\\oak.jpg",
         "",
         "<p>\\maps\\oak.jpg"},
        {"fixed folders in order",
         {"\\media\\oak.bmp", "\\product\\models\\oak.bmp"},
         "D:\\x\\oak.bmp",
         "",
         "<p>\\product\\models\\oak.bmp"},
        {"nothing", {"\\maps\\pine.jpg"}, "D:\\x\\oak.jpg", "", ""},
    };
    RunCases(cases, [](std::string_view name, std::string_view scenes) { return ResolveTextureFile(name, scenes); });
}

// A folder beside a twin that differs only in case ("Room", "room"): the model found is the one
// the name's own folder holds.
TEST(ModelFileLookupTest, ModelOfAFolderBesideItsTwin)
{
    tests::support::TempProgramFolder folder;
    folder.WriteBytes("\\Room\\chair.c3d", "own");
    folder.WriteBytes("\\room\\chair.c3d", "twin");
    const std::string root = platform::fs::GetProgramFolder();
    EXPECT_EQ(ResolveModelFile(root + "\\Room\\chair.c3d", ""), root + "\\Room\\chair.c3d");
    EXPECT_EQ(ResolveModelFile(root + "\\Room\\chair", ""), root + "\\Room\\chair.c3d");
    EXPECT_EQ(ResolveModelFile("chair.3ds", root + "\\Room.qv3d"), root + "\\Room\\chair.c3d");
}

// Likewise for pictures: the name's own folder, under each of the names the chain tries.
TEST(ModelFileLookupTest, PictureOfAFolderBesideItsTwin)
{
    tests::support::TempProgramFolder folder;
    for (const char* twin : {"\\Room", "\\room"}) {
        folder.WriteBytes(std::string(twin) + "\\3.jpg", twin);
        folder.WriteBytes(std::string(twin) + "\\glass.jpg", twin);
    }
    const std::string root = platform::fs::GetProgramFolder();
    const std::string own = root + "\\Room\\";
    EXPECT_EQ(ResolveTextureFile(own + "3.jpg", ""), own + "3.jpg");
    EXPECT_EQ(ResolveTextureFile(own + "3", ""), own + "3.jpg");
    EXPECT_EQ(ResolveTextureFile(own + "glass.tga", ""), own + "glass.jpg");
    EXPECT_EQ(ResolveTextureFile("D:\\gone\\3.jpg", root + "\\Room.qv3d"), own + "3.jpg");
}

TEST(ModelFileLookupTest, PathWithoutExtension)
{
    EXPECT_EQ(GetPathWithoutExtension("D:\\a\\b.qv3d"), "D:\\a\\b");
    EXPECT_EQ(GetPathWithoutExtension("D:\\a.b\\c"), "D:\\a.b\\c");
}

}  // namespace
