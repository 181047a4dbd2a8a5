// Section ceilings sweep their section at their base plus its height with the band where the
// section's light point puts it; surround ceilings keep their sizes in texts; shaped ceilings
// scale their outline to the record's size.
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/rooms/CeilingBuilders.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "tests/lib3d/scene/rooms/RoomSceneFixture.h"
#include "tests/support/StuckReads.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lib3d {
namespace {

using irr::core::vector3df;
using Names = std::vector<std::string>;

// Builds section, surround and shaped ceilings and checks the resulting nodes by name, height,
// Info text and mesh. For a section ceiling, Section writes the section file, Record puts its path
// into a record text and BuildSection hands that to the builder, which lists the ceiling with its
// baffle and light band in nodeList. Tests that build more than once clear nodeList in between,
// because they compare the whole list. Scene units are 100 mm, and plan x changes sign on its way
// into the scene.
class CeilingBuilders : public test::RoomScene {
protected:
    std::string Section(std::string_view profile = "width=\"100\" height=\"100\"")
    {
        // The outline is a 100 x 100 square; profile carries the attributes a test varies, such as
        // the light point. Each call writes the same file, so the latest profile applies.
        program.WriteGbkText("\\sects\\ceil.xml", test::SectionXml({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, profile));
        return program.Path().string() + "\\sects\\ceil.xml";
    }

    std::string Record(const std::string& section, std::string_view more = {})
    {
        // The extra fields go last, so a type given there does not replace type=8; a test that
        // wants another type puts it in front of the record.
        return "name=多义线#1&type=8&zpos=2600&sectw=100&secth=100&closed=1&array=0,0;250,0;250,200;0,200"
               "&sectfile="
            + section + "&light=1" + std::string(more);
    }

    irr::scene::ISceneNode* BuildSection(const std::string& record, int mode)
    {
        SceneBuild& context = Context();
        return BuildSectionCeiling(context, record, mode);
    }
};

TEST_F(CeilingBuilders, SectionCeilingStandsAtBasePlusSectionWithItsTroughBand)
{
    const std::string section = Section();
    irr::scene::ISceneNode* node = BuildSection(Record(section), 1);
    ASSERT_NE(node, nullptr);
    // The baffle takes part in the numbering: the band is number 2 here, but number 1 where no
    // baffle is built.
    EXPECT_EQ(ListedNames(), (Names{"天花角线1", "灯槽挡板1", "灯带2"}));
    // zpos 2600 plus the section height of 100 gives 2700 mm, or 27 scene units.
    EXPECT_FLOAT_EQ(node->getPosition().Y, 27.0f);
    EXPECT_EQ(quvavr::GetNodeKind(node), NodeKindCrownLine);
    // The record's array comes back unchanged under the key pline.
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"),
              "sectfile=" + section + "&sectw=100&secth=100&closed=1&pline=0,0;250,0;250,200;0,200");
    for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node))
        EXPECT_EQ(material.Shininess, 20.0f);
    irr::scene::ISceneNode* band = nodeList[2];
    EXPECT_FLOAT_EQ(band->getPosition().Y, 27.0f);
    // The section names no light point, so the band has its default width of 1 and lies at the
    // section's full height.
    EXPECT_EQ(GetRecordValue("width", quvavr::GetNodeText(band, "Info")), "1.000000");
    EXPECT_EQ(GetRecordValue("closed", quvavr::GetNodeText(band, "Info")), "1");
}

TEST_F(CeilingBuilders, SectionLightPointMovesAndWidensTheBand)
{
    const std::string section = Section("width=\"100\" height=\"100\" lightx=\"2\" lighty=\"50\"");
    irr::scene::ISceneNode* node = BuildSection(Record(section, "&type=3"), 1);  // the first type counts: 8
    ASSERT_NE(node, nullptr);
    irr::scene::ISceneNode* band = nodeList.back();
    // lighty 50 puts the band halfway up the section: 2600 + 50 = 2650 mm, or 26.5. lightx gives
    // its width of 2.
    EXPECT_FLOAT_EQ(band->getPosition().Y, 26.5f);
    EXPECT_EQ(GetRecordValue("width", quvavr::GetNodeText(band, "Info")), "2.000000");

    // Type "3": no baffle. Mode -1: a band along the whole node, its own width, no baffle.
    nodeList.clear();
    BuildSection("type=3&" + Record(section), 1);
    EXPECT_EQ(ListedNames(), (Names{"天花角线1", "灯带1"}));
    nodeList.clear();
    BuildSection(Record(section), -1);
    EXPECT_EQ(ListedNames(), (Names{"天花角线1", "灯带1"}));
    // Mode -1 ignores lightx for the width, but the band's height still follows lighty.
    EXPECT_EQ(GetRecordValue("width", quvavr::GetNodeText(nodeList[1], "Info")), "1.000000");
    EXPECT_FLOAT_EQ(nodeList[1]->getPosition().Y, 26.5f);
}

TEST_F(CeilingBuilders, TwoPointSectionCeilingsRunTheirBandBackwardsAndOpen)
{
    const std::string record = "name=多义线&type=3&zpos=2600&sectw=100&secth=100&closed=1&array=0,0;250,0&sectfile="
        + Section() + "&light=1";
    ASSERT_NE(BuildSection(record, 1), nullptr);
    irr::scene::ISceneNode* band = nodeList.back();
    const std::string info = quvavr::GetNodeText(band, "Info");
    // The record asks for a closed line, but two points enclose nothing, so the band is stored as
    // open.
    EXPECT_EQ(GetRecordValue("closed", info), "0");
    // The band's first midpoint lies beside the second plan point (scene x -50), not the first.
    const TextList first = SplitByDelimiter(SplitByDelimiter(GetRecordValue("verts", info), ";")[0], ",");
    // 50 plan units make 10 scene units, so plan x 250 becomes -50 after the change of sign. The
    // tolerance leaves room for the midpoint lying beside the plan point.
    EXPECT_NEAR(std::stof(first[0]), -50.0f, 1.0f);
}

TEST_F(CeilingBuilders, SectionPictureAndMissingSections)
{
    const std::string section = Section();
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    // No field of the record names the picture: it is found by having the section file's folder
    // and name with the ending bmp, so it must be saved before the build.
    ASSERT_TRUE(picture.save(QString::fromStdString(program.OnDisk("\\sects\\ceil.bmp").string()), "BMP"));
    irr::scene::ISceneNode* node = BuildSection(Record(section, "&light=0"), 1);
    ASSERT_NE(node, nullptr);
    for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
        ASSERT_NE(material.Texture1, nullptr);
        EXPECT_TRUE(std::string_view(material.Texture1->getName().getPath().c_str()).ends_with("ceil.bmp"));
    }

    nodeList.clear();
    // A missing section file yields no node and leaves nothing behind in the list.
    EXPECT_EQ(BuildSection(Record(program.Path().string() + "\\sects\\none.xml"), 1), nullptr);
    EXPECT_TRUE(nodeList.empty());
}

TEST_F(CeilingBuilders, ASectionPictureThatIsAFifoIsRefusedAtOnce)
{
    const std::string section = Section();
    // Opening a FIFO for reading normally waits until a writer appears, so a builder that simply
    // opened the picture would hang here.
    const tests::support::Fifo fifo(program.OnDisk("\\sects\\ceil.bmp"));
    tests::support::ExpectRefused(
        [&] {
            // The result is false only when the ceiling is built and has no texture.
            irr::scene::ISceneNode* node = BuildSection(Record(section, "&light=0"), 1);
            return node == nullptr || quvavr::NodeMaterials(node)[0].Texture1 != nullptr;
        },
        fifo);
}

TEST_F(CeilingBuilders, SurroundCeilingTextsInMillimetres)
{
    SceneBuild& context = Context();
    const PointList square = ParsePlanPoints("0,0;50,0;50,50;0,50", 0);
    irr::scene::ISceneNode* node = BuildSurroundCeiling(context, square, 26.0f, 0.8f, 2.555f, false);
    ASSERT_NE(node, nullptr);
    // The depth is cut, not rounded: 2.555 becomes 255.5 and is stored as 255.
    EXPECT_EQ(quvavr::GetNodeText(node, "Info"), "thdepth=255&ththick=80");
    // 50 plan units appear as 1000 mm, with x negative.
    EXPECT_EQ(quvavr::GetNodeText(node, "ObjData"),
              "PlineData=0,0,0;-1000,0,0;-1000,0,1000;0,0,1000&thdepth=255&ththick=80");
    EXPECT_STREQ(node->getName(), "环绕吊顶1");
    EXPECT_EQ(quvavr::NodeMaterials(node).size(), 3u);

    // With a trough of depth 1 the step's inner depth is -0.5: the upper part lies across the
    // outline from the lower one.
    irr::scene::ISceneNode* trough = BuildSurroundCeiling(context, square, 26.0f, 0.8f, 1.0f, true);
    irr::scene::IMesh* mesh = quvavr::AsMeshNode(trough)->getMesh();
    // The trough doubles the three buffers of the plain ceiling; buffers 0 and 3 each begin one of
    // the two parts.
    ASSERT_EQ(mesh->getMeshBufferCount(), 6u);
    const float lower = mesh->getMeshBuffer(0)->getBoundingBox().getExtent().X;
    const float upper = mesh->getMeshBuffer(3)->getBoundingBox().getExtent().X;
    // The smaller extent is the outline's own width, 50 plan units or 10 scene units. Taking min
    // and max leaves open which part is the wider one.
    EXPECT_FLOAT_EQ(std::min(lower, upper), 10.0f);
    EXPECT_GT(std::max(lower, upper), 10.0f);
}

TEST_F(CeilingBuilders, ShapedCeilingScalesItsCircleToTheRecordSize)
{
    CircleOutline circle;
    // A radius of 1000 mm is 2000 across, the same as the record's width and length, so the scale
    // comes out as 1.
    circle.radius = 1000.0;
    circle.GeneratePoints();
    CeilingShapeRecord record;
    record.width = 2000.0;
    record.length = 2000.0;
    record.height = 100.0;
    record.position = {1000.0, 2000.0, 2700.0};
    record.outline = circle.outline;
    SceneBuild& context = Context();
    irr::scene::ISceneNode* node = BuildShapedCeiling(context, record);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getScale().X, 1.0f, 1e-5f);
    // The record's height of 100 does not scale the node, so Y is exactly 1.
    EXPECT_EQ(node->getScale().Y, 1.0f);
    EXPECT_NEAR(node->getScale().Z, 1.0f, 1e-5f);
    // Millimetres are divided by 100, x changes sign, the record's z becomes the scene's height
    // and its y the scene's z.
    EXPECT_EQ(node->getPosition(), vector3df(-10, 27, 20));
    EXPECT_EQ(quvavr::GetNodeKind(node), NodeKindCeiling);
    EXPECT_EQ(node->getID(), 3);
    EXPECT_TRUE(nodeList.empty());  // the caller lists it

    record.width = 4000.0;
    // Width 4000 over an outline 2000 across gives a scale of 2.
    EXPECT_NEAR(BuildShapedCeiling(context, record)->getScale().X, 2.0f, 1e-5f);

    // Under one square scene unit: nothing.
    circle.radius = 50.0;
    // A radius of 50 mm is 0.5 scene units, which makes an area of about 0.78.
    circle.GeneratePoints();
    record.outline = circle.outline;
    EXPECT_EQ(BuildShapedCeiling(context, record), nullptr);
}

TEST(CircleOutlines, FortyEightPointsRoundTheOrigin)
{
    CircleOutline circle;
    // Only the centre's z reaches the points; x and y are left out, so the first point is 100, 0,
    // 7.
    circle.centre = {500, 600, 7};
    circle.radius = 100;
    circle.GeneratePoints();
    ASSERT_EQ(circle.outline.points.size(), 48u);
    EXPECT_EQ(circle.outline.points[0], (Vec3d{100, 0, 7}));
    // The expected value uses the rounded 6.28318; a more exact full circle would fail this strict
    // comparison.
    EXPECT_DOUBLE_EQ(circle.outline.points[47].y, 100 * std::sin(47 * 6.28318 / 48));
    // Zero segments must also clear the 48 points of the previous call.
    circle.segments = 0;
    circle.GeneratePoints();
    EXPECT_TRUE(circle.outline.points.empty());
}

}  // namespace
}  // namespace lib3d
