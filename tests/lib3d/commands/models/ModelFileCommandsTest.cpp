// The model-file commands on a null-driver scene: the selected model as ".c3d" and folders of
// ".x" models or ".tga" pictures converted with their count (the process's directory left
// alone), the model's mesh and companions copied to a path, and the ".siz" scale file.
#include "tests/lib3d/commands/CommandScene.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "platform/fs/Files.h"
#include "protocol/HostProtocol.h"
#include "tests/support/FileSizeLimit.h"
#include "tools/mkmedia/MediaModels.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

namespace fs = platform::fs;
namespace ui = platform::ui;

// A text ".x" model of one square of two triangles.
constexpr const char* SquareX = "xof 0303txt 0032\n"
                                "Mesh {\n"
                                " 4;\n"
                                " 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 1.0;1.0;0.0;,\n 0.0;1.0;0.0;;\n"
                                " 2;\n"
                                " 3;0,1,2;,\n 3;0,2,3;;\n"
                                "}\n";

// A 2 x 2 32-bit Targa picture, half transparent.
std::string TinyTarga()
{
    // A Targa header is 18 bytes, and the fields not set below stay zero. Width and height are
    // 16-bit little-endian, so the low byte alone gives 2 x 2; 0x28 is 0x20 for rows from the top
    // plus 8 alpha bits.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = 32;
    bytes[17] = 0x28;
    for (int pixel = 0; pixel < 4; ++pixel)
        bytes += std::string{'\x10', '\x20', '\x30', '\x80'};
    return bytes;
}

class ModelFileCommandsTest : public CommandScene {
protected:
    std::string At(const std::string& subPath) const { return Folder() + "/" + subPath; }

    // Makes the parent folders first, so a test can name "lib/a.x" in a fresh folder. The ASSERT
    // leaves only this helper: after a failed write the test is marked failed but runs on.
    void Write(const std::string& subPath, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(At(subPath)).parent_path());
        ASSERT_TRUE(fs::WriteFile(At(subPath), bytes));
    }

    // A listed, selected box model named by its file.
    quvavr::MeshNode* SelectModel(const std::string& path)
    {
        // The extents 1, 2 and 3 differ, so a turned or scaled mesh can be told by its bounding
        // box. The path is just the node's name; no file is made here.
        quvavr::MeshNode* node = AddModel({0, 0, 0}, {1, 2, 3}, path.c_str());
        controller.session.selection.node = node;
        return node;
    }
};

TEST_F(ModelFileCommandsTest, FolderOfModelsIsConvertedAndCountedWithoutChangingTheDirectory)
{
    // With nothing selected, 5010 converts the folder of the picked file. Two of the four files
    // count: the extension matches in either case, broken.x has the extension but does not load,
    // and c.3ds is of another kind than the one picked.
    Write("lib/a.x", SquareX);
    Write("lib/B.X", SquareX);
    Write("lib/broken.x", "not a model");
    Write("lib/c.3ds", "another kind");
    const std::filesystem::path directory = std::filesystem::current_path();
    scripted.AnswerFileDialog(At("lib/a.x"));

    EXPECT_TRUE(Run(5010));
    EXPECT_EQ(scripted.Records()[0].file.kind, ui::FileDialogKind::Open);
    EXPECT_EQ(scripted.Records()[0].file.filter, "(*.x)|*.x|(*.3ds)|*.3ds|");
    EXPECT_EQ(LastMessage(), "转换了:2文件.");
    EXPECT_TRUE(fs::Exists(At("lib/a.c3d")));
    EXPECT_TRUE(fs::Exists(At("lib/B.c3d")));
    EXPECT_FALSE(fs::Exists(At("lib/broken.c3d")));
    EXPECT_FALSE(fs::Exists(At("lib/c.c3d")));
    EXPECT_TRUE(controller.session.document.nodeList.empty()) << "the loaded models went again";
    EXPECT_EQ(std::filesystem::current_path(), directory);
}

TEST_F(ModelFileCommandsTest, SelectedModelIsWrittenWhereTheUserSays)
{
    // No chair.3ds is written to disk, so the export has to work from the mesh in the scene. The
    // suggested name is the model's, stripped of folder and extension.
    SelectModel(At("chair.3ds"));
    scripted.AnswerFileDialog(At("out.c3d"));
    EXPECT_EQ(FramesOf(5010), 1);
    ASSERT_EQ(scripted.Records().size(), 1u);
    const ui::FileDialogRequest& request = scripted.Records()[0].file;
    EXPECT_EQ(request.kind, ui::FileDialogKind::Save);
    EXPECT_EQ(request.defaultExt, "c3d");
    EXPECT_EQ(request.fileName, "chair");
    EXPECT_EQ(request.filter, "三维模型数据|*.c3d|所有文件(*.*)|*.*|");
    EXPECT_TRUE(fs::Exists(At("out.c3d")));
}

// The selected model (5010) or its outline (5006) over the user's files: one question names each
// file the save would replace, the model's material file too; No writes nothing and brings the
// dialog back. A model that cannot be written says why.
TEST_F(ModelFileCommandsTest, AModelOverTheUsersFilesIsAskedAboutAndAFailedOneSaysWhy)
{
    // In the second case the chosen file is new and only its .qvm exists, yet the question is
    // still due. The outline has no material file, so it asks about the .wir alone.
    const struct {
        int id;
        const char* chosen;
        std::vector<std::string> existing;  // the user's, in the order asked about
    } cases[] = {
        {protocol::CommandExportModel, "out.c3d", {"out.c3d", "out.qvm"}},
        {protocol::CommandExportModel, "new.c3d", {"new.qvm"}},
        {protocol::CommandSaveOutline, "box.wir", {"box.wir"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        SelectModel(At("chair.3ds"));
        for (const std::string& name : c.existing)
            Write(name, "the user's");
        scripted.ClearRecords();
        // One dialog answer and one No are queued. After the No the last record must again be a
        // file dialog, which proves that the dialog came back after the question.
        scripted.AnswerFileDialog(At(c.chosen));
        scripted.AnswerMessageBox(ui::Answer::No);
        EXPECT_TRUE(Run(c.id));
        std::string question = c.existing.size() == 1 ? "文件已存在，是否覆盖原文件？" : "以下文件已存在，是否覆盖原文件？";
        for (const std::string& name : c.existing)
            question += "\n" + At(name);
        EXPECT_EQ(scripted.MessageTexts(), std::vector<std::string>{question});
        EXPECT_EQ(scripted.Records().back().kind, ui::UiRecord::Kind::FileDialog);
        for (const std::string& name : c.existing)
            EXPECT_EQ(fs::ReadFile(At(name)), "the user's") << name;
        // The chosen file may exist only where the user had it before: out.c3d and box.wir do,
        // new.c3d must not have been made.
        EXPECT_EQ(fs::Exists(At(c.chosen)), c.existing.front() == c.chosen);
    }

    scripted.ClearRecords();
    scripted.AnswerFileDialog(At("full.c3d"));
    {
        const tests::support::FileSizeLimit full(16);
        EXPECT_TRUE(Run(protocol::CommandExportModel));
    }
    EXPECT_EQ(LastMessage(), "无法写文件：" + At("full.c3d") + "\n原因：磁盘已满");
    EXPECT_FALSE(fs::Exists(At("full.c3d")));
}

TEST_F(ModelFileCommandsTest, PicturesBecomePanelModels)
{
    Write("media/alpha.3ds", mkmedia::Encode3ds(mkmedia::PicturePanelModel().second));
    Write("pics/a.tga", TinyTarga());
    Write("pics/b.TGA", TinyTarga());
    Write("pics/bad.tga", "no picture");
    scripted.AnswerFileDialog(At("pics/a.tga"));

    EXPECT_TRUE(Run(5015));
    EXPECT_EQ(LastMessage(), "转换了:2文件.");
    EXPECT_TRUE(fs::Exists(At("pics/a.c3d")));
    EXPECT_TRUE(fs::Exists(At("pics/b.c3d")));
    EXPECT_FALSE(fs::Exists(At("pics/bad.c3d")));
    EXPECT_TRUE(controller.session.document.nodeList.empty()) << "the panel went again";

    // The panel as written: the picture, drawn through its alpha channel.
    irr::scene::ISceneNode* panel = controller.session.LoadModelNode(At("pics/a.c3d"));
    // Loading the written file back tests the saved material, not the one in memory. The texture
    // is matched by its file name alone, whatever folder its path gives.
    ASSERT_TRUE(panel);
    const quvavr::SMaterial& material = quvavr::NodeMaterials(panel)[0];
    EXPECT_EQ(material.MaterialType, quvavr::EMT_TRANSPARENT_ALPHA_CHANNEL);
    ASSERT_TRUE(material.Texture1);
    EXPECT_NE(std::string(material.Texture1->getName().getPath().c_str()).find("a.tga"), std::string::npos);
}

TEST_F(ModelFileCommandsTest, MeshAndCompanionsGoToTheTarget)
{
    // A folder as target keeps the model's name; a file as target renames the mesh and its
    // companions, each keeping its extension. The .dwg goes along only when there is no .wir,
    // hence its absence from the second list.
    const struct {
        const char* what;
        std::vector<const char*> companions;  // beside the model
        const char* text;
        std::vector<const char*> written;
    } cases[] = {
        {"a models folder", {".png"}, "out/models", {"out/models/chair.c3d", "out/models/chair.png"}},
        {"a named file", {".png", ".wir", ".qvw", ".dwg"}, "out/chair9.c3d",
         {"out/chair9.c3d", "out/chair9.png", "out/chair9.wir", "out/chair9.qvw"}},
        {"a drawing without a line drawing", {".dwg"}, "out/chair9.c3d", {"out/chair9.c3d", "out/chair9.dwg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both trees are rebuilt each round. With the .wir of the second case left in lib, the
        // third would not get its .dwg copied.
        std::filesystem::remove_all(At("out"));
        std::filesystem::remove_all(At("lib"));
        std::filesystem::create_directories(At("out/models"));
        Write("lib/chair.3ds", "model");
        // Each companion holds its own extension as text, which lets the .png check below tell
        // whose bytes were copied.
        for (const char* extension : c.companions)
            Write(std::string("lib/chair") + extension, extension);
        SelectModel(At("lib/chair.3ds"));

        EXPECT_TRUE(Run(5036, At(c.text)));
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(At("out"))) {
            if (entry.is_regular_file() && entry.path().extension() != ".qvm")
                found.push_back(std::filesystem::relative(entry.path(), Folder()).generic_string());
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected(c.written.begin(), c.written.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        if (fs::Exists(At("out/chair9.png"))) {
            EXPECT_EQ(fs::ReadFile(At("out/chair9.png")), ".png");
        }
        controller.session.document.nodeList.clear();
    }
}

TEST_F(ModelFileCommandsTest, MissingModelFileIsFirstWrittenUnderWebbase)
{
    std::filesystem::create_directories(At("webbase"));
    // No file exists at this path. The model is then written as webbase/sofa.c3d, with the base
    // name and a new extension, as well as to the target under the target's own name.
    SelectModel("D:\\elsewhere\\sofa.3ds");
    EXPECT_TRUE(Run(5036, At("sofa2.c3d")));
    EXPECT_TRUE(fs::Exists(At("webbase/sofa.c3d")));
    EXPECT_TRUE(fs::Exists(At("sofa2.c3d")));
}

TEST_F(ModelFileCommandsTest, ScaleFileOnlyForThreeDsAndXModels)
{
    // The upper-case extension is accepted, and the .siz file keeps the case of the model's name.
    Write("lib/CHAIR.3DS", "model");
    quvavr::MeshNode* chair = SelectModel(At("lib/CHAIR.3DS"));
    chair->setScale({2, 1, 0.5f});
    chair->setRotation({0, 90, 0});

    EXPECT_EQ(FramesOf(5039), 1);
    EXPECT_EQ(fs::ReadFile(At("lib/CHAIR.siz")), "xscale=2&yscale=1&zscale=0.5");
    EXPECT_EQ(LastMessage(), Folder() + "/lib/CHAIR.siz保存成功。");
    // Turned by 90 degrees about y: the box's x extent (1) now lies along z.
    const irr::core::aabbox3df box = NodeMesh(chair)->getBoundingBox();
    // The turn is worked into the mesh, the scale is not: with the scale the extents would be 2
    // along z and 1.5 along x instead of 1 and 3.
    EXPECT_NEAR(box.MaxEdge.Z - box.MinEdge.Z, 1.0f, 1e-4f);
    EXPECT_NEAR(box.MaxEdge.X - box.MinEdge.X, 3.0f, 1e-4f);

    scripted.ClearRecords();
    // A .c3d model is refused without a message. The .x one is of an accepted kind, but its folder
    // does not exist, so the write fails and says so.
    const struct {
        const char* model;
        const char* message;
    } refusals[] = {
        {"lib/chair.c3d", ""},
        {"missing/chair.x", "无法写文件。"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.model);
        SelectModel(At(r.model));
        // Starts true, so a command that never sets the result fails the check.
        bool result = true;
        EXPECT_EQ(FramesOf(5039, "", &result), 0);
        EXPECT_FALSE(result);
        EXPECT_EQ(LastMessage(), r.message);
    }
    controller.session.selection.node = nullptr;
    EXPECT_FALSE(Run(5039));
}

}  // namespace
}  // namespace lib3d::test
