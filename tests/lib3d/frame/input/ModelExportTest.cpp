// F2 in the model scene mode: the selected model is written as mesh text beside it under its
// base name with ".c3d", and never over a file that is already there (a binary ".c3d" model).
#include "InputScene.h"
#include "platform/ui/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

class ModelExportTest : public test::InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        controller.sceneMode = 4;
        controller.builders.loadModelNode = [this](CSceneController&, std::string_view) {
            irr::scene::ISceneNode* fresh = AddBox();
            controller.SetSelectedNode(fresh);
            return fresh;
        };
        controller.builders.writeRibMesh = [this](std::string_view path, irr::scene::ISceneNode* node, bool onFloor) {
            written.push_back(std::string(path));
            writtenScale = node->getScale();
            EXPECT_TRUE(onFloor);
        };
    }

    std::string Folder() const { return folder.path().toStdString(); }

    ui::ScriptedUi scripted;
    QTemporaryDir folder;
    std::vector<std::string> written;
    irr::core::vector3df writtenScale;
};

TEST_F(ModelExportTest, WritesBesideTheModelAndKeepsTheSelection)
{
    quvavr::MeshNode* chair = AddModel({-1, 0, -1}, {1, 2, 1}, (Folder() + "/chair.3ds").c_str());
    chair->setScale({2, 3, 4});
    controller.SetSelectedNode(chair);
    const std::size_t sceneNodes = Scene().getRootSceneNode()->getChildren().size();
    Tap(irr::KEY_F2);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], Folder() + "\\chair.c3d");
    EXPECT_TRUE(writtenScale.equals({2, 3, 4}));
    EXPECT_EQ(controller.selection, chair);
    EXPECT_EQ(Scene().getRootSceneNode()->getChildren().size(), sceneNodes);
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_EQ(scripted.Records()[0].message.text, "1个c3d生成");
}

TEST_F(ModelExportTest, RefusesToWriteOverAnExistingC3d)
{
    const std::string model = Folder() + "/cabinet.c3d";
    QFile binary(QString::fromStdString(model));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write("\x01\x02\x03", 3);
    binary.close();
    quvavr::MeshNode* cabinet = AddModel({-1, 0, -1}, {1, 2, 1}, model.c_str());
    controller.SetSelectedNode(cabinet);
    Tap(irr::KEY_F2);
    EXPECT_TRUE(written.empty());
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_NE(scripted.Records()[0].message.text.find("文件已存在"), std::string::npos);
    EXPECT_EQ(controller.selection, cabinet);

    controller.structureList.push_back(cabinet);  // room pieces are not exported
    Tap(irr::KEY_F2);
    EXPECT_EQ(scripted.Records().size(), 1u);
}

}  // namespace
