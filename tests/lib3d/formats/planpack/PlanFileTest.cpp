// The binary plan file: exact bytes for a small scene (which nodes give records, kinds, shared
// product texts), a wall assembled from its pieces, long texts cut to their field, and a target
// that cannot be written.
#include "lib3d/scenetext/PlanFile.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/fs/Files.h"
#include "platform/text/Encoding.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace lib3d::test {
namespace {

namespace ui = platform::ui;

std::string U32(std::uint32_t value)
{
    std::string out;
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
    return out;
}

std::string F32s(float x, float y, float z)
{
    return U32(std::bit_cast<std::uint32_t>(x)) + U32(std::bit_cast<std::uint32_t>(y))
         + U32(std::bit_cast<std::uint32_t>(z));
}

std::string Field(std::string_view utf8, std::size_t size)
{
    std::string bytes = platform::text::Utf8ToGbk(utf8).text;
    bytes.resize(size, '\0');
    return bytes;
}

std::string Header(std::uint32_t records, std::uint32_t texts)
{
    return U32(2008115) + std::string("QUVA.QV2D\0", 10) + std::string("\x01\x00", 2) + U32(records) + U32(texts);
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

float ReadF32(std::string_view bytes, std::size_t offset)
{
    return std::bit_cast<float>(ReadU32(bytes, offset));
}

class PlanFileTest : public ControllerScene {
protected:
    quvavr::MeshNode* AddObject(std::string_view name, int kind, irr::core::vector3df max = {1, 1, 1})
    {
        quvavr::MeshNode* node = AddBox({0, 0, 0}, max);
        node->setName(std::string(name).c_str());
        quvavr::SetNodeKind(node, kind);
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    std::uint32_t Id(irr::scene::ISceneNode* node) const
    {
        return static_cast<std::uint32_t>(SceneNodeIdentity(controller.Engine(), node));
    }

    ui::ScriptedUi dialogs;
};

TEST_F(PlanFileTest, SceneWithoutWallsAndObjectsIsTheHeaderAlone)
{
    AddObject("C:\\m\\门框.3ds", 7);
    AddObject("C:\\m\\wall.3ds", 3);  // a wall piece without a plan name
    EXPECT_EQ(BuildPlanFile(controller.session.document, controller.Engine()), Header(0, 0));
}

TEST_F(PlanFileTest, ObjectRecordsOfASmallSceneByteForByte)
{
    const std::string chairInfo = "PartsNumber=P5&名称=椅子";
    quvavr::MeshNode* chair = AddObject("C:\\models\\Chair.c3d", 0, {2, 1, 3});
    chair->setPosition({2.5f, 0.5f, 4});
    chair->setRotation({0, 90, 0});
    quvavr::SetNodeText(chair, "Info", chairInfo);

    quvavr::MeshNode* lamp = AddObject("D:\\灯\\吊灯.3ds", 5);
    quvavr::SetNodeText(lamp, "Info", "PartsNumber=L1");
    SceneLight light;
    light.node = quvavr::IrrPtr<irr::scene::ILightSceneNode>::Grab(Scene().addLightSceneNode(lamp));
    controller.session.document.lights.push_back(light);

    // Wall tops and sides of kind 12 and up are known by their file names in any case; the
    // other kinds below 12 that are not listed give no record.
    AddObject("C:\\m\\WallTop1.3DS", 12);
    AddObject("C:\\m\\WALLSIDE.3ds", 14);
    AddObject("C:\\m\\门.3ds", 8);
    quvavr::MeshNode* shelf = AddObject("shelf.c3d", 13);
    quvavr::SetNodeText(shelf, "Info", "PartsNumber=");  // an empty product number is no product

    quvavr::MeshNode* second = AddObject("C:\\models\\Chair.c3d", 0);
    quvavr::SetNodeText(second, "Info", chairInfo);

    const std::string expected = Header(4, 2)
        + U32(Id(chair)) + Field("Chair", 128) + F32s(-250.0f, 400.0f, -50.0f) + F32s(-0.0f, 0.0f, -90.0f)
        + F32s(200, 300, 100) + U32(0) + U32(0)
        + U32(Id(lamp)) + Field("吊灯", 128) + F32s(-0.0f, 0.0f, -0.0f) + F32s(-0.0f, 0.0f, -0.0f)
        + F32s(100, 100, 100) + U32(18) + U32(1)
        + U32(Id(shelf)) + Field("shelf", 128) + F32s(-0.0f, 0.0f, -0.0f) + F32s(-0.0f, 0.0f, -0.0f)
        + F32s(100, 100, 100) + U32(13) + U32(0xFFFFFFFF)
        + U32(Id(second)) + Field("Chair", 128) + F32s(-0.0f, 0.0f, -0.0f) + F32s(-0.0f, 0.0f, -0.0f)
        + F32s(100, 100, 100) + U32(0) + U32(0)
        + Field(chairInfo, 1024) + Field("PartsNumber=L1", 1024);
    const std::string bytes = BuildPlanFile(controller.session.document, controller.Engine());
    ASSERT_EQ(bytes.size(), 24 + 4 * 176 + 2 * 1024);
    EXPECT_EQ(bytes, expected);
}

TEST_F(PlanFileTest, WallOfThreePiecesIsOneRecordBeforeTheObjects)
{
    // Two pieces side by side on the floor and one above the first; the face of each lies at
    // z = 1.2 with the piece reaching back to z = 1.
    quvavr::MeshNode* left = AddWall(1.2f, -0.2f);
    quvavr::MeshNode* right = AddWall(1.2f, -0.2f);
    right->setPosition({4, 0, 0});
    quvavr::MeshNode* top = AddWall(1.2f, -0.2f);
    top->setPosition({0, 3, 0});
    for (quvavr::MeshNode* piece : {left, right, top}) {
        quvavr::SetNodeText(piece, "Qv2dName", "墙1");
        piece->updateAbsolutePosition();
    }
    quvavr::SetNodeText(left, "Info", "PartsNumber=W");
    AddObject("C:\\m\\Chair.c3d", 0);

    const auto placement = GetWallPlanPlacement(controller.session.document, "墙1");
    ASSERT_TRUE(placement);
    EXPECT_NEAR(placement->size.X, 800.0f, 1e-3f);  // the floor pieces only
    EXPECT_NEAR(placement->size.Y, 20.0f, 1e-3f);   // twice the centre's distance to the face
    EXPECT_NEAR(placement->size.Z, 600.0f, 1e-3f);  // all three pieces
    EXPECT_FALSE(GetWallPlanPlacement(controller.session.document, ""));
    EXPECT_FALSE(GetWallPlanPlacement(controller.session.document, "墙2"));

    const std::string bytes = BuildPlanFile(controller.session.document, controller.Engine());
    ASSERT_EQ(bytes.size(), 24 + 2 * 176 + 1024);
    EXPECT_EQ(bytes.substr(16, 8), U32(2) + U32(1));
    EXPECT_EQ(ReadU32(bytes, 24), 0u);
    EXPECT_EQ(bytes.substr(28, 128), Field("墙1", 128));
    const float expected[] = {-200, 110, -0.0f, -0.0f, 0, -0.0f, 800, 20, 600};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(ReadF32(bytes, 24 + 132 + 4 * i), expected[i], 1e-3f) << "value " << i;
    EXPECT_EQ(ReadU32(bytes, 24 + 168), 3u);
    EXPECT_EQ(ReadU32(bytes, 24 + 172), 0u);
    EXPECT_EQ(bytes.substr(24 + 176 + 4, 5), Field("Chair", 5));
}

TEST_F(PlanFileTest, LongTextsAreCutToTheirFieldsAtACharacterBoundary)
{
    // 1,023 GBK bytes fit a field with its terminator; a two-byte character that would end at
    // byte 1,024 is left out whole.
    const std::string info = "PartsNumber=1&t=" + std::string(1006, 'x') + "椅子";
    quvavr::MeshNode* node = AddObject(std::string(100, 'n') + "椅子名称很长很长很长很长很长很长.c3d", 0);
    quvavr::SetNodeText(node, "Info", info);

    const std::string bytes = BuildPlanFile(controller.session.document, controller.Engine());
    ASSERT_EQ(bytes.size(), 24 + 176 + 1024);
    const std::string name = bytes.substr(28, 128);
    EXPECT_EQ(name.back(), '\0');
    EXPECT_EQ(name.substr(0, 100), std::string(100, 'n'));
    const std::string text = bytes.substr(24 + 176);
    EXPECT_EQ(text.substr(0, 1024), Field(info.substr(0, info.size() - 6), 1024));
}

TEST_F(PlanFileTest, WritesTheFileAndTellsWhenTheTargetCannotBeWritten)
{
    tests::support::TempFolder folder;
    AddObject("C:\\m\\Chair.c3d", 0);
    const std::string path = (folder.Path() / "plan.dat").string();
    ASSERT_TRUE(platform::fs::WriteFile(path, std::string(5000, 'z')));
    EXPECT_TRUE(WritePlanFile(controller.session.document, controller.Engine(), path));
    EXPECT_EQ(platform::fs::ReadFile(path), BuildPlanFile(controller.session.document, controller.Engine()));
    EXPECT_TRUE(dialogs.Records().empty());

    const std::string missing = (folder.Path() / "none" / "plan.dat").string();
    EXPECT_FALSE(WritePlanFile(controller.session.document, controller.Engine(), missing));
    ASSERT_EQ(dialogs.Records().size(), 1u);
    EXPECT_EQ(dialogs.Records()[0].message.text, "文件" + missing + "无法存取！");
    EXPECT_EQ(dialogs.Records()[0].message.caption, "软件提示");
}

}  // namespace
}  // namespace lib3d::test
