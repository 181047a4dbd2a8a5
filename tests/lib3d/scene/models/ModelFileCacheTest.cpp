// Within one load a model name that found no file is not looked for again; a found name is
// always looked up, and a new load looks afresh.
#include "lib3d/records/PathText.h"
#include "lib3d/scene/models/MissingModelCache.h"
#include "lib3d/scene/models/ModelFileLookup.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace lib3d;

TEST(MissingModelCacheTest, AMissedNameStaysMissedForTheLoadOnly)
{
    tests::support::TempProgramFolder folder;
    const std::string name = folder.Path().string() + "\\lib\\chair.3ds";
    MissingModelCache load;
    EXPECT_EQ(load.Resolve(name), "");
    folder.WriteBytes("\\lib\\chair.3ds", "x");
    EXPECT_EQ(load.Resolve(name), "");  // not looked for again

    MissingModelCache next;
    EXPECT_EQ(LowerAscii(next.Resolve(name)), LowerAscii(name));
    folder.WriteBytes("\\lib\\table.3ds", "x");
    const std::string table = folder.Path().string() + "\\lib\\table.3ds";
    EXPECT_EQ(LowerAscii(next.Resolve(table)), LowerAscii(table));

    // Other scene side folders are another look-up.
    const std::string before = SceneResourceFolder;
    SceneResourceFolder = folder.Path().string() + "\\scene.qv3d";
    EXPECT_EQ(LowerAscii(load.Resolve(name)), LowerAscii(name));
    SceneResourceFolder = before;
}

}  // namespace
