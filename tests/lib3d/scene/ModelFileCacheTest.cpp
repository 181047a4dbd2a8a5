// Within one load a model name is looked for on disk once, whether it found a file or not; a new
// load, or other scene side folders, look afresh.
#include "lib3d/records/PathText.h"
#include "lib3d/scene/ModelFileCache.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace lib3d;

TEST(ModelFileCacheTest, ANameIsLookedForOncePerLoad)
{
    tests::support::TempProgramFolder folder;
    const std::string chair = folder.Path().string() + "\\lib\\chair.3ds";
    const std::string table = folder.Path().string() + "\\lib\\table.3ds";
    folder.WriteBytes("\\lib\\table.3ds", "x");
    ModelFileCache load;
    EXPECT_EQ(load.Resolve(chair), "");
    EXPECT_EQ(LowerAscii(load.Resolve(table)), LowerAscii(table));
    folder.WriteBytes("\\lib\\chair.3ds", "x");
    std::filesystem::remove(folder.Path() / "lib" / "table.3ds");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(load.Resolve(chair), "");  // not looked for again
        EXPECT_EQ(LowerAscii(load.Resolve(table)), LowerAscii(table));
    }
    EXPECT_EQ(load.Lookups(), 2u);

    ModelFileCache next;
    EXPECT_EQ(LowerAscii(next.Resolve(chair)), LowerAscii(chair));
    EXPECT_EQ(next.Resolve(table), "");

    // Other scene side folders are another look-up.
    const std::string before = SceneResourceFolder;
    SceneResourceFolder = folder.Path().string() + "\\scene.qv3d";
    EXPECT_EQ(LowerAscii(load.Resolve(chair)), LowerAscii(chair));
    EXPECT_EQ(load.Lookups(), 3u);
    SceneResourceFolder = before;
}

}  // namespace
