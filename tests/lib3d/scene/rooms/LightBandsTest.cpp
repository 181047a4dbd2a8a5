// Light bands are glowing strips named and listed by count, on the side of their outline that
// their builder chooses, with the shared fade texture; cornices sweep a section file found at
// its path or under "\sects\".
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/rooms/CeilingCornices.h"
#include "lib3d/scene/rooms/LightBands.h"
#include "lib3d/scene/LightBandTexture.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/SceneExtras.h"
#include "tests/lib3d/scene/rooms/RoomSceneFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;

TEST(LightBandTexture, RowsFadeFromOpaqueWhiteToTransparent)
{
    // The values fit a straight fall over 50 rows, cut to whole numbers: row 25 gives 255 * 24 /
    // 49 = 124.9, kept as 124 (0x7C). Only the last row reaches 0.
    const std::array<std::pair<irr::u32, std::uint8_t>, 5> rows{
        {{0, 0xFF}, {1, 0xF9}, {25, 0x7C}, {48, 0x05}, {49, 0}}};
    for (const auto& [row, value] : rows)
        EXPECT_EQ(LightBandRowValue(row), value) << row;

    // The picture is 3 pixels wide with a pitch of 12 bytes, so pixel (row, column) is at 3 * row
    // + column. The filler value would show in a pixel that was skipped. The row value goes into
    // all four bytes, alpha included.
    std::vector<std::uint32_t> pixels(3 * kLightBandTextureRows, 0xDEADBEEF);
    FillLightBandPixels(pixels.data(), 3 * 4, kLightBandTextureRows);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[3 * 1 + 2], 0xF9F9F9F9u);
    EXPECT_EQ(pixels[3 * 25], 0x7C7C7C7Cu);
    EXPECT_EQ(pixels[3 * 49 + 1], 0u);
}

class LightBands : public test::RoomScene {
protected:
    // A listed host at height 27 with the Info text.
    irr::scene::ISceneNode* Host(std::string_view info = {}, vector3df scale = {1, 1, 1})
    {
        // The host does not enter nodeList, so the counts and names checked below come from the
        // builders alone.
        irr::scene::ISceneNode* host = AddBox();
        host->setPosition({0, 27, 0});
        host->setScale(scale);
        quvavr::SetNodeText(host, "Info", info);
        return host;
    }

    void FillNodeList(std::size_t count)
    {
        while (nodeList.size() < count)
            nodeList.push_back(AddBox());
    }

    // This is the box of the mesh itself, without the node's position or scale. A host's scale can
    // therefore show here only if the builder worked it into the vertices.
    static irr::core::aabbox3df BoxOf(irr::scene::ISceneNode* node) { return node->getBoundingBox(); }

    // Counts the outline points a band wrote into its Info text, where "verts" separates them by
    // semicolons.
    static std::size_t VertexCountInInfo(irr::scene::ISceneNode* band)
    {
        return SplitByDelimiter(GetRecordValue("verts", quvavr::GetNodeText(band, "Info")), ";").size();
    }
};

TEST_F(LightBands, BandNodeIsAGlowingListedStripAboveItsHost)
{
    FillNodeList(12);
    SceneBuild& context = Context();
    irr::scene::ISceneNode* host = Host();
    // The last two arguments close the outline and ask for a baffle. The colour has alpha 0 and
    // must arrive in the emissive colour unchanged.
    irr::scene::ISceneNode* band = BuildLightTroughFromText(context, host, "0,0;50,0;50,50;0,50", 0x00FF8000, 1.5f,
                                                            true, false);
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(nodeList.size(), 13u);
    EXPECT_EQ(nodeList.back(), band);
    EXPECT_STREQ(band->getName(), "灯带12");
    EXPECT_EQ(quvavr::GetNodeKind(band), NodeKindLightBand);
    EXPECT_EQ(band->getID(), -1);
    // The band floats 0.5 above its host's height of 27.
    EXPECT_EQ(band->getPosition(), vector3df(0, 27.5f, 0));
    const quvavr::SMaterial& material = quvavr::NodeMaterials(band)[0];
    EXPECT_EQ(material.MaterialType, quvavr::EMT_TRANSPARENT_VERTEX_ALPHA);
    EXPECT_EQ(material.EmissiveColor.color, 0x00FF8000u);
    EXPECT_EQ(material.DiffuseColor.color, 0x00FFFFFFu);
    EXPECT_FALSE(material.CastShadow);
    EXPECT_TRUE(material.SelfIllumination);
    ASSERT_NE(material.Texture1, nullptr);
    EXPECT_EQ(material.Texture1, bandTexture);

    const std::string info = quvavr::GetNodeText(band, "Info");
    const std::string parent = GetRecordValue("parent", info);
    // The Info text names the host by its handle number, so the link is tested by looking the
    // number up again, not by comparing text.
    EXPECT_EQ(quvavr::SceneExtras::Of(&Scene())->Nodes().FindByIdNoOops(
                  quvavr::NodeHandle{static_cast<std::uint32_t>(std::stoi(parent))}),
              host);
    // Comparing everything from "&width=" to the end also fixes the order of the keys and shows
    // that nothing follows "verts".
    EXPECT_EQ(info.substr(info.find("&width=")), "&width=1.500000&closed=1&verts=" + GetRecordValue("verts", info));
    EXPECT_EQ(VertexCountInInfo(band), 4u);

    // Every band shares the one texture; a cornice listed next is counted after its append.
    irr::scene::ISceneNode* second = BuildLightTroughFromText(context, host, "0,0;50,0", 0, 1.0f, false, false);
    EXPECT_EQ(quvavr::NodeMaterials(second)[0].Texture1, bandTexture);
    // Taking the second band off leaves 13 entries. A band would now be named 13, by the count
    // before it is added, but the cornice is named 14, by the count that includes itself.
    nodeList.pop_back();
    irr::scene::ISceneNode* cornice = BuildCeilingCornice(context, ParsePlanPoints("0,0;50,0", 0), 27.0f, 1.0f, 1.0f,
                                                          program.Path().string() + "\\thshape.xml", false, 1, false);
    ASSERT_NE(cornice, nullptr);
    EXPECT_STREQ(cornice->getName(), "天花角线14");
}

TEST_F(LightBands, TroughsAndPolylineBandsLieOnOppositeSides)
{
    SceneBuild& context = Context();
    // A 10 x 10 square (plan units 50) and the same width: one band inside, one outside.
    irr::scene::ISceneNode* host = Host("pline=0,0;50,0;50,50;0,50");
    irr::scene::ISceneNode* along = BuildLightBandAlongPolyline(context, host, 0, 1.0f, true);
    irr::scene::ISceneNode* trough =
        BuildLightTroughFromText(context, host, "0,0;50,0;50,50;0,50", 0, 1.0f, true, false);
    // A band inside the square leaves the extent at 10; one outside adds its width on both sides,
    // 10 + 1 + 1 = 12. The smaller and larger values are compared, so the test requires opposite
    // sides without fixing which builder lies outside.
    const float alongWidth = BoxOf(along).getExtent().X;
    const float troughWidth = BoxOf(trough).getExtent().X;
    EXPECT_FLOAT_EQ(std::min(alongWidth, troughWidth), 10.0f);
    EXPECT_FLOAT_EQ(std::max(alongWidth, troughWidth), 12.0f);

    // A negative width: the trough raises its second edge to |w|, the polyline band to w.
    EXPECT_FLOAT_EQ(BoxOf(BuildLightTroughFromText(context, host, "0,0;50,0;50,50;0,50", 0, -1.0f, true, false))
                        .MaxEdge.Y,
                    1.0f);
    EXPECT_FLOAT_EQ(BoxOf(BuildLightBandAlongPolyline(context, host, 0, -1.0f, true)).MinEdge.Y, -1.0f);

    // Without area both keep the width as given: the same side.
    irr::scene::ISceneNode* line = Host("pline=0,0;50,0");
    const irr::core::aabbox3df a = BoxOf(BuildLightBandAlongPolyline(context, line, 0, 1.0f, false));
    const irr::core::aabbox3df b = BoxOf(BuildLightTroughFromText(context, line, "0,0;50,0", 0, 1.0f, false, false));
    EXPECT_EQ(a.MinEdge, b.MinEdge);
    EXPECT_EQ(a.MaxEdge, b.MaxEdge);
}

TEST_F(LightBands, CircularHostsGiveFortyEightPointsStretchedByTheirScale)
{
    SceneBuild& context = Context();
    // A narrow band, so that its extent is the circle's.
    irr::scene::ISceneNode* round = BuildLightBandAlongPolyline(context, Host("radius=1000&cx=0&cy=0"), 0, 0.01f, true);
    // Radius 1000 is 10 scene units, so the circle is 20 across, and an X scale of 2 makes it 40
    // while Z stays as it was. The tolerance of 0.05 leaves room for the band's width of 0.01 on
    // each side.
    irr::scene::ISceneNode* wide =
        BuildLightBandAlongPolyline(context, Host("radius=1000&cx=0&cy=0", {2, 1, 1}), 0, 0.01f, true);
    EXPECT_EQ(VertexCountInInfo(round), 48u);
    EXPECT_NEAR(BoxOf(round).getExtent().X, 20.0f, 0.05f);
    EXPECT_NEAR(BoxOf(wide).getExtent().X, 40.0f, 0.05f);
    EXPECT_NEAR(BoxOf(wide).getExtent().Z, BoxOf(round).getExtent().Z, 1e-3f);
}

TEST_F(LightBands, TroughBaffleStandsWhiteOnTheOutlineBeforeTheBand)
{
    SceneBuild& context = Context();
    irr::scene::ISceneNode* band =
        BuildLightTroughFromText(context, Host(), "0,0;50,0;50,50;0,50", 0, 1.0f, true, true);
    // The baffle is built and listed first, so it takes number 0 and the returned band number 1.
    // It stands at the host's own height, without the band's lift of 0.5.
    ASSERT_EQ(nodeList.size(), 2u);
    irr::scene::ISceneNode* baffle = nodeList[0];
    EXPECT_STREQ(baffle->getName(), "灯槽挡板0");
    EXPECT_STREQ(band->getName(), "灯带1");
    EXPECT_EQ(quvavr::GetNodeKind(baffle), NodeKindModel);
    EXPECT_EQ(baffle->getPosition(), vector3df(0, 27, 0));
    EXPECT_FLOAT_EQ(BoxOf(baffle).MaxEdge.Y, 2.0f);
    EXPECT_EQ(quvavr::NodeMaterials(baffle)[0].DiffuseColor.getRed(), 255u);
}

TEST_F(LightBands, SurroundCeilingBandsFollowTheDepthOfTheirHost)
{
    SceneBuild& context = Context();
    irr::scene::ISceneNode* host = Host();
    // ObjData is in millimetres: 1000 becomes 10 scene units and a thdepth of 200 becomes 2. The
    // first edge is thus 10 - 2 - 2 = 6 across; the second lies further in and does not widen the
    // box.
    quvavr::SetNodeText(host, "ObjData", "PlineData=0,0,0;1000,0,0;1000,0,1000;0,0,1000&thdepth=200&ththick=80");
    irr::scene::ISceneNode* band = BuildCeilingLightBand(context, host, 0, 1.0f);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(VertexCountInInfo(band), 4u);
    // The 10 x 10 outline, its first edge 2 inside, the second 1 further.
    EXPECT_FLOAT_EQ(BoxOf(band).getExtent().X, 6.0f);
    // No argument says whether the outline is closed: this builder closes it by itself.
    EXPECT_EQ(GetRecordValue("closed", quvavr::GetNodeText(band, "Info")), "1");
}

TEST_F(LightBands, HoleTextsMakeABandPerMarkedHole)
{
    SceneBuild& context = Context();
    // "$" separates the holes and "^" parts an outline from its colour and width. Only the first
    // hole has both; the second has neither and the third lacks a width, so they make no band. The
    // width 300 is in millimetres and becomes 3.
    BuildHoleLightBands(context, "0,0;50,0;50,50;0,50^16777215,300$0,0;20,0;20,20$0,0;10,0;10,10^255", Host());
    ASSERT_EQ(nodeList.size(), 1u);
    EXPECT_EQ(quvavr::NodeMaterials(nodeList[0])[0].EmissiveColor.color, 0x00FFFFFFu);
    EXPECT_EQ(GetRecordValue("width", quvavr::GetNodeText(nodeList[0], "Info")), "3.000000");
}

TEST_F(LightBands, CorniceSectionsAreFoundUnderSectsByFileName)
{
    // The section is stored only under \sects\, while the builder is given another folder: just
    // the file name abc.xml can lead to it.
    program.WriteGbkText("\\sects\\abc.xml", test::RectangleSectionXml());
    SceneBuild& context = Context();
    irr::scene::ISceneNode* cornice = BuildCeilingCornice(context, ParsePlanPoints("0,0;50,0;50,50;0,50", 0), 26.0f,
                                                          1.0f, 0.5f, "D:\\x\\abc.xml", true, 1, false);
    ASSERT_NE(cornice, nullptr);
    const std::string objData = quvavr::GetNodeText(cornice, "ObjData");
    const std::string expectedPath = program.Path().string() + "\\sects\\abc.xml";
    // The 10 is the length of "&SectFile=", so the text must end with this key, and it must name
    // the path where the file was found, not the one asked for.
    EXPECT_EQ(objData.substr(objData.size() - expectedPath.size() - 10), "&SectFile=" + expectedPath);
    EXPECT_EQ(objData.find("PlineData="), 0u);
    EXPECT_NE(objData.find("&Closed=1&SectWidth=1&SectHeight=0.5&Xside=1&Yside=1&Offset=0"), std::string::npos);
    EXPECT_EQ(quvavr::GetNodeKind(cornice), NodeKindCrownLine);
    EXPECT_EQ(cornice->getID(), -1);
    EXPECT_EQ(cornice->getPosition(), vector3df(0, 26, 0));
    // The first side is 50 plan units, or 10 scene units, which makes a picture 1000 millimetres
    // wide.
    EXPECT_EQ(quvavr::NodeMaterials(cornice)[0].PictureWidth, 1000u);
    EXPECT_EQ(document.meshCache.size(), 1u);

    // With the file in neither place the builder returns null and lists nothing, so the count
    // stays at the one cornice made above.
    EXPECT_EQ(BuildCeilingCornice(context, ParsePlanPoints("0,0;50,0", 0), 26.0f, 1.0f, 1.0f, "D:\\x\\none.xml",
                                  false, 1, false),
              nullptr);
    EXPECT_EQ(nodeList.size(), 1u);
}

}  // namespace
}  // namespace lib3d
