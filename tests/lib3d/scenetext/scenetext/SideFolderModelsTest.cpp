// A save takes each model into its side folder once, however many pieces share it: what it
// writes stays byte for byte what it wrote when every piece took its model anew (the files kept
// in golden/), and the look-ups on disk do not grow with the pieces of one model.
#include "lib3d/records/GbkText.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/fs/PathResolve.h"
#include "tests/lib3d/scenetext/scenetext/SceneSaveScene.h"
#include "tests/support/GoldenFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

class SideFolderModelsTest : public SceneSaveScene {
protected:
    // A piece of the model, its first material's colour given.
    quvavr::MeshNode* Piece(std::string_view model, irr::u32 colour = 0xFF808080)
    {
        quvavr::MeshNode* node = AddModel(model);
        quvavr::NodeMaterials(node)[0].DiffuseColor = colour;
        return node;
    }

    // The saved scene's text, handles and the program folder written out, then every file of its
    // side folder by name: text files as they are, the meshes the save generates by their hash.
    std::string SavedDesign(std::string_view path)
    {
        std::string text = TextFromGbk(ReadBytes(program.OnDisk(path)));
        text = std::regex_replace(text, std::regex("NodeID=\\d+"), "NodeID=");
        std::string design = tests::support::ComparableText(text, program.Path().string()) + "\n";
        const std::filesystem::path side = program.OnDisk(std::filesystem::path(path).replace_extension().string());
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(side))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        for (const std::string& name : names) {
            const std::string bytes = ReadBytes(side / name);
            design += "== " + name + " (" + std::to_string(bytes.size()) + " bytes)\n";
            if (name.ends_with(".c3d") && bytes.find('\0') != std::string::npos)
                design += "fnv1a " + Hash(bytes) + "\n";
            else
                design += tests::support::ComparableText(TextFromGbk(bytes), program.Path().string()) + "\n";
        }
        return design;
    }

    static std::string Hash(const std::string& bytes)
    {
        std::uint64_t hash = 14695981039346656037ULL;
        for (const unsigned char c : bytes)
            hash = (hash ^ c) * 1099511628211ULL;
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return text;
    }

    bool Save(std::string_view path)
    {
        return SaveSceneText(SessionSceneHost(controller.session).Scene(), PathOf(path));
    }
};

// Pieces of one catalogue model with their materials apart (the model's material file holds the
// last piece's), one of them with a picture; a model with its plan block only; a model the
// viewer cannot keep (a mesh written for it) in two pieces; two models of one file name from two
// folders; a model gone from its folder. Saved anew, then again in place over its own side files.
TEST_F(SideFolderModelsTest, SavedDesignIsTheOneEveryPieceTakingItsModelWrote)
{
    for (const char* extension : {".c3d", ".qvm", ".wir", ".png"})
        program.WriteBytes(std::string("\\catalogue\\C-007") + extension, std::string("C-007") + extension);
    for (const char* extension : {".c3d", ".qvw"})
        program.WriteBytes(std::string("\\catalogue\\c-011") + extension, std::string("c-011") + extension);
    program.WriteBytes("\\lib\\stool.3ds", "3ds model");
    program.WriteBytes("\\lib\\stool.wir", "stool outline");
    program.WriteBytes("\\a\\chair.c3d", "first chair");
    program.WriteBytes("\\b\\CHAIR.c3d", "second chair");
    program.WriteBytes("\\maps\\oak.jpg", "oak");
    program.MakeFolder("\\save");
    Piece("\\catalogue\\C-007.c3d");
    Piece("\\catalogue\\C-007.c3d", 0xFF102030);
    Piece("\\lib\\stool.3ds");
    quvavr::NodeMaterials(Piece("\\catalogue\\C-007.c3d"))[0].Texture1 = Picture("\\maps\\oak.jpg");
    Piece("\\catalogue\\c-011.c3d");
    Piece("\\lib\\stool.3ds", 0xFF405060);
    Piece("\\a\\chair.c3d");
    Piece("\\b\\CHAIR.c3d", 0xFF708090);
    Piece("\\catalogue\\C-007.c3d", 0xFFA0B0C0);
    Piece("\\catalogue\\c-011.c3d", 0xFF0000FF);
    Piece("\\gone\\lamp.c3d");

    ASSERT_TRUE(Save("\\save\\room.qv3d"));
    const std::filesystem::path first = program.OnDisk("\\first.txt");
    std::ofstream(first, std::ios::binary) << SavedDesign("\\save\\room.qv3d");
    tests::support::ExpectMatchesGolden(first, std::filesystem::path(GOLDEN_FOLDER) / "furnished-save.txt",
                                        program.Path().string());

    ASSERT_TRUE(Save("\\save\\room.qv3d"));
    const std::filesystem::path again = program.OnDisk("\\again.txt");
    std::ofstream(again, std::ios::binary) << SavedDesign("\\save\\room.qv3d");
    tests::support::ExpectMatchesGolden(again, std::filesystem::path(GOLDEN_FOLDER) / "furnished-save-again.txt",
                                        program.Path().string());
    EXPECT_TRUE(dialogs.Records().empty());
}

// The first pieces of a model cost the look-ups of its file and companions; more pieces of it
// cost none.
TEST_F(SideFolderModelsTest, MorePiecesOfAModelLookNothingMoreUpOnDisk)
{
    for (const char* extension : {".c3d", ".qvm", ".png"})
        program.WriteBytes(std::string("\\catalogue\\C-007") + extension, "bytes");
    program.WriteBytes("\\lib\\stool.3ds", "3ds model");
    program.MakeFolder("\\save");
    const auto lookUps = [&](int pieces) {
        controller.session.document.nodeList.clear();
        for (int i = 0; i < pieces; ++i) {
            Piece("\\catalogue\\C-007.c3d");
            Piece("\\lib\\stool.3ds");
        }
        const std::size_t before = platform::fs::PathsLookedUp();
        EXPECT_TRUE(Save("\\save\\room.qv3d"));
        return platform::fs::PathsLookedUp() - before;
    };
    const std::size_t two = lookUps(2);
    EXPECT_EQ(lookUps(12), two);
}

}  // namespace
}  // namespace lib3d::test
