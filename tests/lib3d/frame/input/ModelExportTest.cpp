// F2 in the model scene mode: the selected model is written as mesh text beside it under its
// base name with ".c3d", and never over a file that is already there (a binary ".c3d" model).
#include "InputScene.h"
#include "lib3d/formats/RibMeshText.h"
#include "platform/fs/Files.h"
#include "platform/ui/ScriptedUi.h"
#include "tools/mkmedia/MeshShapes.h"
#include "tools/mkmedia/Writer3ds.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace {

using namespace lib3d;
namespace ui = platform::ui;

class ModelExportTest : public test::InputScene {
protected:
    void SetUp() override
    {
        InputScene::SetUp();
        controller.session.document.sceneMode = 4;
    }

    // A unit box model file in the folder, the path the export reloads.
    std::string WriteBoxModel(const std::string& name) const
    {
        mkmedia::Mesh3ds box;
        mkmedia::AppendBox(box, {0, 0, 0}, {1, 1, 1});
        const std::string path = Folder() + "/" + name;
        EXPECT_TRUE(mkmedia::Write3dsFile(path, box));
        return path;
    }

    // The box of the mesh text written at the path, or nothing when none was written.
    std::optional<irr::core::aabbox3df> Written(const std::string& path) const
    {
        if (!platform::fs::Exists(path))
            return std::nullopt;
        const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh = ReadRibMesh(path, MeshReadContext{});
        if (!mesh)
            return std::nullopt;
        return mesh->getBoundingBox();
    }

    std::string Folder() const { return folder.path().toStdString(); }

    ui::ScriptedUi scripted;
    QTemporaryDir folder;
};

TEST_F(ModelExportTest, WritesBesideTheModelAndKeepsTheSelection)
{
    quvavr::MeshNode* chair = AddModel({-1, 0, -1}, {1, 2, 1}, WriteBoxModel("chair.3ds").c_str());
    chair->setScale({2, 3, 4});
    controller.session.SetSelectedNode(chair);
    const std::size_t sceneNodes = Scene().getRootSceneNode()->getChildren().size();
    Tap(irr::KEY_F2);
    // Written with the node's scale, standing on the floor.
    const std::optional<irr::core::aabbox3df> box = Written(Folder() + "\\chair.c3d");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->getExtent().equals({2, 3, 4})) << box->getExtent().X << "," << box->getExtent().Y;
    EXPECT_FLOAT_EQ(box->MinEdge.Y, 0.0f);
    EXPECT_EQ(controller.session.selection.node, chair);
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
    controller.session.SetSelectedNode(cabinet);
    Tap(irr::KEY_F2);
    EXPECT_EQ(platform::fs::FileSize(model).value_or(0), 3u);
    ASSERT_EQ(scripted.Records().size(), 1u);
    EXPECT_NE(scripted.Records()[0].message.text.find("文件已存在"), std::string::npos);
    EXPECT_EQ(controller.session.selection.node, cabinet);

    controller.session.document.structureList.push_back(cabinet);  // room pieces are not exported
    Tap(irr::KEY_F2);
    EXPECT_EQ(scripted.Records().size(), 1u);
}

}  // namespace
