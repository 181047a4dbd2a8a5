// The material-laying editor's outline file, byte for byte: the root's attributes in the
// editor's order, rounded sizes, one shape per boundary laid out by "\r\n" and tabs.
#include "lib3d/formats/SurfaceOutlineXml.h"
#include "platform/fs/FileIo.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

// The corners run round from (x0, y0) without repeating the first; closed marks the last edge
// instead. vertexCount is set by hand and must match the four points.
OutlineShape Rectangle(double x0, double y0, double x1, double y1)
{
    OutlineShape shape;
    shape.points = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    shape.vertexCount = 4;
    shape.closed = 1;
    return shape;
}

std::string ReadBack(const std::string& path)
{
    // A missing file reads as an empty text, so it fails the comparison and doesn't throw.
    return platform::fs::ReadRegularFile(path).value_or("");
}

TEST(SurfaceOutlineXml, WallFaceWithOneWindowByteForByte)
{
    tests::support::TempFolder folder;
    SurfaceOutlineRecord record;
    record.outer = Rectangle(0, 0, 3000, 2800);
    // The quarter in 1900.25 has to reach the file, since vertex positions are written unrounded.
    record.holes.push_back(Rectangle(1100, 700, 1900, 1900.25));
    // Sizes come from the record and not from the outline: 2999.5 rounds up to 3000 and 2799.49
    // down to 2799.
    record.width = 2999.5;
    record.height = 2799.49;
    record.nodeid = -12;
    record.matindex = 2;
    record.mapfile = "木纹.jpg";
    record.mapangle = -12.5;
    record.path = (folder.Path() / "outerboundary.xml").string();
    ASSERT_TRUE(WriteSurfaceOutlineXml(record));
    // shapecount is 2, the outer boundary plus one hole, with the outer shape first. The map size
    // was never set, so the 600 x 600 is the record's default, and mapangle keeps its fraction.
    EXPECT_EQ(ReadBack(record.path),
              "<outerboundary nodeid=\"-12\" matindex=\"2\" shapecount=\"2\" width=\"3000\" height=\"2799\" "
              "mapfile=\"木纹.jpg\" maptype=\"1\" mapwidth=\"600\" mapheight=\"600\" mapangle=\"-12.5\" binfile=\"\">\r\n"
              "\t<shape type=\"0\" vertcount=\"4\">\r\n"
              "\t\t<vertex pos=\"0,0,0\" />\r\n\t\t<vertex pos=\"3000,0,0\" />\r\n"
              "\t\t<vertex pos=\"3000,2800,0\" />\r\n\t\t<vertex pos=\"0,2800,0\" />\r\n"
              "\t</shape>\r\n"
              "\t<shape type=\"0\" vertcount=\"4\">\r\n"
              "\t\t<vertex pos=\"1100,700,0\" />\r\n\t\t<vertex pos=\"1900,700,0\" />\r\n"
              "\t\t<vertex pos=\"1900,1900.25,0\" />\r\n\t\t<vertex pos=\"1100,1900.25,0\" />\r\n"
              "\t</shape>\r\n"
              "</outerboundary>\r\n");
}

TEST(SurfaceOutlineXml, RoundingOfSizesAndAPathThatCannotBeWritten)
{
    tests::support::TempFolder folder;
    SurfaceOutlineRecord record;
    record.outer = Rectangle(0, 0, 1, 1);
    // A half rounds upward, so -0.5 gives 0 and not -1, written without a minus sign; 299.5 gives
    // 300 by the same rule.
    record.width = -0.5;
    record.height = 0.49;
    record.mapwidth = 299.5;
    record.path = (folder.Path() / "o.xml").string();
    ASSERT_TRUE(WriteSurfaceOutlineXml(record));
    EXPECT_NE(ReadBack(record.path).find("shapecount=\"1\" width=\"0\" height=\"0\" mapfile=\"\" maptype=\"1\" "
                                         "mapwidth=\"300\" mapheight=\"600\" mapangle=\"0\""),
              std::string::npos);
    // Only the path changes, so the failure can come from nothing but the absent folder.
    record.path = (folder.Path() / "missing" / "o.xml").string();
    EXPECT_FALSE(WriteSurfaceOutlineXml(record));
}

}  // namespace
}  // namespace lib3d
