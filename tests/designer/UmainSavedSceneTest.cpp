// The check of what is unsaved in 3D has the library write the whole scene, with a copy of every
// model beside it: only the text is compared, and nothing of the copy stays in the program folder.
#include "DocumentFixture.h"

namespace designer::test {
namespace {

class SavedSceneCheckTest : public DocumentFixture {
protected:
    void SetUp() override { MakeDocumentForm(); }
};

TEST_F(SavedSceneCheckTest, TheCheckKeepsNoCopyOfTheScene)
{
    folder.WriteGbkText("\\qvd\\Room.qv3d", "name=light&x=1\r\n");
    // What earlier checks left, as the library writes them: the plan beside the scene and the
    // models of its side folder.
    for (const char* left : {"\\temp\\savedcheck.qvd", "\\temp\\savedcheck\\chair.c3d", "\\temp\\savedcheck\\chair.wir"})
        folder.WriteBytes(left, "left");
    ASSERT_EQ(form->OpenDesignFile(App("\\qvd\\Room.qv3d")), 2);
    ASSERT_NE(Calls().find("MainCommand 5166 " + App("\\temp\\savedcheck.qv3d")), std::string::npos) << Calls();
    EXPECT_TRUE(platform::fs::ListFolder(App("\\temp\\savedcheck")).empty());
    for (const char* file : {"\\temp\\savedcheck.qv3d", "\\temp\\savedcheck.qvd"})
        EXPECT_FALSE(platform::fs::Exists(App(file))) << file;

    // The text was compared all the same: nothing changed, so closing asks nothing.
    movie->answers["saved_str"] = "1";
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(platform::fs::Exists(App("\\temp\\savedcheck.qv3d")));
}

}  // namespace
}  // namespace designer::test
