// Shape files give their outline's points (polyline, 48-point circle and arc) or nothing, and
// profile files their numbers; GB2312-declared files read like the others.
#include "lib3d/scene/ShapeXml.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>

namespace lib3d {
namespace {

using tests::support::TempProgramFolder;

std::string ShapeFile(std::string_view shapeElement, std::string_view profile = {})
{
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<root>\r\n  " + std::string(shapeElement) + "\r\n  "
        + std::string(profile) + "\r\n</root>\r\n";
}

class ShapeXml : public testing::Test {
protected:
    std::string Write(std::string_view text)
    {
        program.WriteGbkText("\\sects\\shape.xml", text);
        return program.Path().string() + "\\sects\\shape.xml";
    }

    TempProgramFolder program;
};

TEST_F(ShapeXml, PlineReadsEveryVertexChildNotTheDeclaredCount)
{
    const std::string path = Write(ShapeFile(
        "<shape type=\"pline\" vertcount=\"3\"><vertex pos=\"1,2,3\"/><Vertex pos=\"4,5\"/><other pos=\"9,9\"/>"
        "<VERTEX pos=\"6,7,8\"/><vertex/><vertex pos=\"10,11\"/><vertex pos=\"12,13\"/></shape>"));
    OutlineShape shape;
    shape.closed = 1;
    shape.type = 2;
    ASSERT_TRUE(ReadShapeXml(path, shape));
    ASSERT_EQ(shape.vertexCount, 5);
    ASSERT_EQ(shape.points.size(), 5u);
    EXPECT_EQ(shape.points[0], (Vec3d{1, 2, 3}));
    EXPECT_EQ(shape.points[1], (Vec3d{4, 5, 0}));
    EXPECT_EQ(shape.points[2], (Vec3d{6, 7, 8}));
    EXPECT_EQ(shape.closed, 1);  // the readers leave flag and type alone
    EXPECT_EQ(shape.type, 2);
}

TEST_F(ShapeXml, OutlinesThatAreRefusedLeaveTheShapeUnchanged)
{
    const char* refused[] = {
        "<shape type=\"line\" vertcount=\"5\"><vertex pos=\"1,2\"/></shape>",
        "<shape type=\"pline\" vertcount=\"2\"><vertex pos=\"1,2\"/><vertex pos=\"3,4\"/><vertex pos=\"5,6\"/></shape>",
        "<shape type=\"pline\"><vertex pos=\"1,2\"/><vertex pos=\"3,4\"/><vertex pos=\"5,6\"/></shape>",
        "<shape type=\"Circle\" center=\"0,0\" radius=\"5\"/>",
        "<noshape/>",
    };
    for (const char* element : refused) {
        SCOPED_TRACE(element);
        OutlineShape shape;
        shape.points = {{7, 7, 7}};
        shape.vertexCount = 1;
        EXPECT_FALSE(ReadShapeXml(Write(ShapeFile(element)), shape));
        EXPECT_EQ(shape.points.size(), 1u);
    }
    OutlineShape shape;
    EXPECT_FALSE(ReadShapeXml(program.Path().string() + "\\missing.xml", shape));
    EXPECT_FALSE(ReadShapeXml(Write("<root><shape type=\"pline\""), shape));  // malformed
}

TEST_F(ShapeXml, CircleHasFortyEightPointsEndingAtFortySevenFortyEighthsOfATurn)
{
    OutlineShape shape;
    ASSERT_TRUE(ReadShapeXml(Write(ShapeFile("<shape type=\"circle\" center=\"10,20,3\" radius=\"5\"/>")), shape));
    ASSERT_EQ(shape.points.size(), 48u);
    EXPECT_EQ(shape.points[0], (Vec3d{15, 20, 3}));
    const double last = 47 * 6.28318 / 48;
    EXPECT_DOUBLE_EQ(shape.points[47].x, 10 + 5 * std::cos(last));
    EXPECT_DOUBLE_EQ(shape.points[47].y, 20 + 5 * std::sin(last));
}

TEST_F(ShapeXml, ArcsRunFromTheStartAngleAndStopShortOfTheEnd)
{
    OutlineShape quarter;
    ASSERT_TRUE(ReadShapeXml(Write(ShapeFile("<shape type=\"arc\" center=\"0,0\" radius=\"1\" startangle=\"0\" "
                                             "endangle=\"1.5707963267948966\"/>")),
                             quarter));
    ASSERT_EQ(quarter.points.size(), 48u);
    EXPECT_DOUBLE_EQ(quarter.points[0].x, 1.0);
    EXPECT_NEAR(std::atan2(quarter.points[47].y, quarter.points[47].x), 47 * (std::numbers::pi / 2) / 48, 1e-12);

    // Counter-clockwise from 3/2 pi to 1/2 pi passes through angle 0.
    ArcShape arc;
    arc.radius = 1.0;
    arc.startAngle = 1.5 * std::numbers::pi;
    arc.endAngle = 0.5 * std::numbers::pi;
    arc.segments = 48;
    arc.direction = 1;
    BuildArcPoints(arc);
    ASSERT_EQ(arc.shape.points.size(), 48u);
    EXPECT_NEAR(arc.shape.points[24].x, 1.0, 1e-12);
    EXPECT_NEAR(arc.shape.points[24].y, 0.0, 1e-12);
    EXPECT_EQ(arc.shape.vertexCount, 48);
}

TEST_F(ShapeXml, ProfileNumbersAndVersion)
{
    const std::string full = Write(ShapeFile("<shape/>", "<qvshapes width=\"120\" height=\"80.5\" lightx=\"2\" "
                                                        "lighty=\"50\" PosType=\"-1\" DirType=\"3x\" "
                                                        "version=\"-2\"/>"));
    QvShapesProfile profile;
    ASSERT_TRUE(ReadQvShapesXml(full, profile));
    EXPECT_EQ(profile.width, 120.0);
    EXPECT_EQ(profile.height, 80.5);
    EXPECT_EQ(profile.lightx, 2.0);
    EXPECT_EQ(profile.lighty, 50.0);
    EXPECT_EQ(profile.PosType, -1);
    EXPECT_EQ(profile.DirType, 3);
    std::int32_t version = 7;
    EXPECT_TRUE(ReadQvShapesVersion(full, version));
    EXPECT_EQ(version, -2);

    // Without lighty the other numbers are read all the same, but the answer is false.
    QvShapesProfile partial{100, 100, 9, 9, 9, 9};
    EXPECT_FALSE(ReadQvShapesXml(Write(ShapeFile("<shape/>", "<qvshapes width=\"30\"/>")), partial));
    EXPECT_EQ(partial.width, 30.0);
    EXPECT_EQ(partial.height, 0.0);
    EXPECT_EQ(partial.lightx, 0.0);
    EXPECT_EQ(partial.PosType, 0);
    EXPECT_EQ(partial.lighty, 0.0);

    // No qvshapes element: false, version 0, profile untouched.
    const std::string bare = Write(ShapeFile("<shape/>"));
    QvShapesProfile untouched{100, 100, 0, 0, 0, 0};
    EXPECT_FALSE(ReadQvShapesXml(bare, untouched));
    EXPECT_EQ(untouched.width, 100.0);
    version = 7;
    EXPECT_FALSE(ReadQvShapesVersion(bare, version));
    EXPECT_EQ(version, 0);
}

TEST(ShapeTexts, PointTextsAndBase64Texts)
{
    EXPECT_EQ(ParseVec3Text("10,20"), (Vec3d{10, 20, 0}));
    EXPECT_EQ(ParseVec3Text("1.5,-2,3e2"), (Vec3d{1.5, -2, 300}));
    EXPECT_EQ(ParseVec3Text("7"), (Vec3d{0, 0, 0}));
    EXPECT_EQ(ParseVec3Text(""), (Vec3d{0, 0, 0}));
    EXPECT_EQ(Base64DecodeString("YWIAY2Q="), "ab");  // "ab\0cd"
    EXPECT_EQ(Base64DecodeString("5a6i5Y6F"), "客厅");
    EXPECT_EQ(Base64DecodeString(""), "");
    EXPECT_EQ(Base64EncodeString(std::string_view("ab\0cd", 5)), "YWI=");
    EXPECT_EQ(Base64DecodeString(Base64EncodeString("客厅")), "客厅");
}

TEST(ShapeTexts, PointAndColourTextsOut)
{
    EXPECT_EQ(FormatVec3Text({1234.5678, 0.5, 0}), "1234.57,0.5,0");
    EXPECT_EQ(FormatVec3Text({-1e7, 1e-5, 3}), "-1e+07,1e-05,3");
    struct Case { const char* text; RgbColour colour; };
    for (const Case c : {Case{"10,20,30", {10, 20, 30}}, Case{"255,128", {255, 255, 255}}, Case{"300,0,0", {44, 0, 0}},
                         Case{"-1,x,7,9", {255, 0, 7}}, Case{"", {255, 255, 255}}})
        EXPECT_EQ(ParseRgbText(c.text), c.colour) << c.text;
}

TEST(ShapeTexts, ShapeElementLaysOutItsVerticesAndKeepsTheStoredCount)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("r");
    OutlineShape shape;
    shape.vertexCount = 4;
    shape.points = {{0, 0, 0}, {1, 2, 3}};
    WriteShapeElement(root, shape);
    WriteShapeElement(root, OutlineShape{});
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(out.str(), "<r>\n\t<shape type=\"0\" vertcount=\"4\">\n\t\t<vertex pos=\"0,0,0\"/>"
                         "\n\t\t<vertex pos=\"1,2,3\"/>\n\t</shape>\n\t<shape type=\"0\" vertcount=\"0\">\n\t</shape></r>");
    OutlineShape back;
    ASSERT_TRUE(ReadShapeVertices(root.child("shape"), back));
    EXPECT_EQ(back.points, shape.points);
}

TEST(ShapeTexts, AttributeReadersAnswerWhetherTheAttributeExists)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<e name=\"柜\" n=\"3.9\" bad=\"x1\" blank=\"\"/>"));
    const pugi::xml_node e = document.first_child();
    std::string text = "old";
    EXPECT_TRUE(GetXmlAttr(e, "name", text));
    EXPECT_EQ(text, "柜");
    EXPECT_FALSE(GetXmlAttr(e, "missing", text));
    EXPECT_EQ(text, "");

    struct Case { const char* name; bool found; std::int32_t value; };
    for (const Case c : {Case{"n", true, 3}, Case{"bad", true, 0}, Case{"blank", true, 0}, Case{"missing", false, 7}}) {
        std::int32_t value = 7;
        EXPECT_EQ(TryGetXmlAttr(e, c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST(ShapeTexts, AttributeReadersMatchWholeNamesOfAnyLength)
{
    const std::string longName(80, 'a');
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(("<e nameX=\"1\" name=\"2\" name=\"3\" " + longName + "=\"4\"/>").c_str()));
    const pugi::xml_node e = document.first_child();
    struct Case { std::string_view name; bool found; std::string text; };
    const Case cases[] = {
        {"name", true, "2"},                               // the first of a repeated name
        {"nam", false, ""},                                // no prefix match
        {longName, true, "4"},                             // longer than any template's
        {std::string_view("name\0X", 6), false, ""},      // a name with a NUL in it
    };
    for (const Case& c : cases) {
        std::string text = "old";
        EXPECT_EQ(GetXmlAttr(e, c.name, text), c.found) << c.name.size();
        EXPECT_EQ(text, c.text) << c.name.size();
    }
}

}  // namespace
}  // namespace lib3d
