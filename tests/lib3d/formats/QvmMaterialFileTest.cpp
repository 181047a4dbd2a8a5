// A material file holds the node's material text as one GBK line; writing copies the pictures
// beside the model and reports a file it cannot write; reading applies the first line only and
// nothing at all for a missing or empty file.
#include "MaterialFormatsFixture.h"

#include "lib3d/formats/QvmMaterialFile.h"
#include "lib3d/records/GbkText.h"
#include "platform/ui/ScriptedUi.h"

#include <ILightSceneNode.h>
#include <ITexture.h>

namespace {

using namespace lib3d;
using quvavr::SMaterial;

class QvmMaterialFileTest : public test::MaterialFormatsFixture {
protected:
    void SetUp() override
    {
        MaterialFormatsFixture::SetUp();
        services.attachShadow = [this](irr::scene::ISceneNode&, int kind) { shadows.push_back(kind); };
    }

    platform::ui::ScriptedUi ui;
    std::vector<int> shadows;
};

TEST_F(QvmMaterialFileTest, WritesTheTextAndCopiesPicturesBesideTheModel)
{
    irr::video::ITexture* wood = Picture(folder.Path() / "pics" / "wood.jpg");
    std::filesystem::create_directory(folder.Path() / "model");
    quvavr::MeshNode* node = AddBox();
    node->setName((folder.Path() / "model" / "chair.c3d").string().c_str());
    node->Materials()[0].Texture1 = wood;
    node->Materials()[0].MaterialName = "橡木";

    const std::string qvm = (folder.Path() / "model" / "chair.qvm").string();
    std::ofstream(qvm) << "an older, longer file\nwith two lines";
    ASSERT_TRUE(WriteMaterialFile(node, qvm));
    EXPECT_EQ(ReadAll(qvm), GbkBytesOf(NodeMaterialSummary(node)));
    EXPECT_NE(ReadAll(qvm).find("\xCF\xF0\xC4\xBE"), std::string::npos);  // 橡木 in GBK
    EXPECT_EQ(ReadAll(folder.Path() / "model" / "wood.jpg"), ReadAll(folder.Path() / "pics" / "wood.jpg"));

    // A node without slots writes its head alone.
    ASSERT_TRUE(WriteMaterialFile(Scene().addLightSceneNode(), qvm));
    EXPECT_EQ(ReadAll(qvm), "0,0");
    EXPECT_TRUE(ui.Records().empty());
}

TEST_F(QvmMaterialFileTest, UnwritableFileIsReportedAndNothingIsCopied)
{
    irr::video::ITexture* wood = Picture(folder.Path() / "pics" / "wood.jpg");
    quvavr::MeshNode* node = AddBox();
    node->setName(InFolder("chair.c3d").c_str());
    node->Materials()[0].Texture1 = wood;

    EXPECT_FALSE(WriteMaterialFile(node, InFolder("missing") + "\\chair.qvm"));
    ASSERT_EQ(ui.Records().size(), 1u);
    const platform::ui::MessageBoxRequest& box = ui.Records()[0].message;
    EXPECT_EQ(box.text, "无法写qvm文件。");
    EXPECT_EQ(box.caption, "软件提示");
    EXPECT_EQ(box.icon, platform::ui::Icon::Information);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "wood.jpg"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

TEST_F(QvmMaterialFileTest, ReadsTheFirstLineOnly)
{
    quvavr::MeshNode* node = AddBox({0, 0, 0}, {1, 1, 1}, 2);
    const SMaterial second = node->Materials()[1];
    const std::string qvm = InFolder("Chair.QVM");
    std::ofstream(qvm, std::ios::binary) << "2,2;1.00,1.00,255,0,0,,1,0.00,0,0.00\r\n"
                                            "2,0;1.00,1.00,65280,0,0,,1,0.00,0,0.00";
    LoadMaterialFile(node, InFolder("chair.qvm"), services);  // names match without case
    EXPECT_EQ(node->Materials()[0].DiffuseColor.color, 255u);
    EXPECT_TRUE(node->Materials()[1] == second);
    EXPECT_EQ(shadows, (std::vector<int>{2}));
}

TEST_F(QvmMaterialFileTest, MissingOrEmptyFileAppliesNothing)
{
    quvavr::MeshNode* node = AddBox();
    node->Materials()[0].DiffuseColor = 0x00123456;
    LoadMaterialFile(node, InFolder("none.qvm"), services);
    std::ofstream(InFolder("empty.qvm")) << "";
    LoadMaterialFile(node, InFolder("empty.qvm"), services);
    std::filesystem::create_directory(folder.Path() / "folder.qvm");
    LoadMaterialFile(node, InFolder("folder.qvm"), services);
    EXPECT_TRUE(shadows.empty());
    EXPECT_EQ(node->Materials()[0].DiffuseColor.color, 0x00123456u);
}

}  // namespace
