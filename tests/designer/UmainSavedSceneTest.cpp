// Whether the 3D scene holds unsaved work is the library's number of the scene's content against
// the one of the last save or opening: the library is not asked to write the scene for it, and
// nothing of a copy is left in the program folder.
#include "DocumentFixture.h"

namespace designer::test {
namespace {

class SavedSceneCheckTest : public DocumentFixture {
protected:
    void SetUp() override { MakeDocumentForm(); }
};

TEST_F(SavedSceneCheckTest, TheCheckWritesNoCopyOfTheScene)
{
    folder.WriteGbkText("\\qvd\\Room.qv3d", "name=light&x=1\r\n");
    ASSERT_EQ(form->OpenDesignFile(App("\\qvd\\Room.qv3d")), 2);
    movie->answers["saved_str"] = "1";
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Calls().find("MainCommand 5166"), std::string::npos) << Calls();
    EXPECT_FALSE(platform::fs::Exists(App("\\temp\\savedcheck.qv3d")));
    EXPECT_FALSE(platform::fs::Exists(App("\\temp\\savedcheck")));
}

}  // namespace
}  // namespace designer::test
