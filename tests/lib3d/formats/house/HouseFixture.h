// A house file as the 2D plan writes it: a wall of two faces with skirting and waist line, a
// wall of one face, two floors in two houses, doors, a window with sill, balconies and a model,
// with the spellings the reader has to cope with (capitals, pid3d, missing attributes).
#pragma once

#include "lib3d/scene/ShapeXml.h"

#include <string>

namespace lib3d::test {

inline std::string HouseFixtureText()
{
    // The data3D texts are stored as Base64, and the reader must hand back the plain text, so
    // tests compare with the strings given here.
    const std::string face1 = Base64EncodeString("smaterial=face1");
    // This one is placed between line breaks inside its element, so the reader has to ignore white
    // space around the Base64.
    const std::string floor = Base64EncodeString("smaterial=floor");
    const std::string sofa = Base64EncodeString("smaterial=sofa");
    // The header declares GB2312, so the text must be converted to that encoding before it is
    // written to disk. House, Object and ITEM are still recognised in capitals, but the child Door
    // of "bad" is not, so that door is dropped. d1 gives both pid3D and pid3d, d2 only the small
    // spelling and no hole centre, and d3 names the wall w9, which doesn't exist. The first house
    // has no height and the second has 3000, so a floor's height can be told from its house. w2
    // has one face, so its balcony b2 can't be measured along it.
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<plan>\r\n<objects m_walllight=\"150\">\r\n"
           "<House>\r\n"
           "<Object class=\"Wall\" id=\"w1\" name=\"墙1\">"
           "<wall thickness=\"240\" height=\"2800\" elev=\"0\" startPoint=\"0,0,0\" endPoint=\"4000,0,0\" "
           "linecolor=\"1,2,3\" sharewall=\"2\"/>"
           "<walllines><shape><vertex pos=\"0,-120\"/><vertex pos=\"4000,-120\"/><vertex pos=\"4000,120\"/>"
           "<vertex pos=\"0,120\"/></shape>"
           "<item lineindex=\"1\" type=\"1\" visible=\"1\"><curve start=\"0,-120,0\" end=\"4000,-120,0\"/>"
           "<skirtboard isExist=\"1\" height=\"100\"/><data3D>" + face1 + "</data3D></item>"
           "<ITEM lineindex=\"2\"><curve start=\"0,120\" end=\"4000,120\"/>"
           "<waistline isExist=\"1\" height=\"50\" elev=\"900\"/></ITEM>"
           "<item lineindex=\"3\"/></walllines></Object>\r\n"
           "<object class=\"wall\" id=\"w2\"><wall thickness=\"120\" linewidth=\"3\" startPoint=\"0,0\" "
           "endPoint=\"0,1000\"/><walllines><shape/><item lineindex=\"1\"><curve start=\"0,0\" end=\"0,1000\"/>"
           "</item></walllines></object>\r\n"
           "<object class=\"floor\" id=\"f1\" name=\"客厅\"><floor elev=\"10\" thickness=\"20\" assowall=\"w1\"/>"
           "<section><outerboundary><shape><vertex pos=\"0,0,0\"/><vertex pos=\"4000,0,0\"/>"
           "<vertex pos=\"4000,3000,0\"/></shape></outerboundary></section>"
           "<material pid3d=\"M01\" width=\"600\" length=\"300\" color=\"200,100,50\"/>"
           "<data3D>\r\n" + floor + "\r\n</data3D></object>\r\n"
           "<object class=\"door\" id=\"d1\"><door elev=\"0\" width=\"900\" length=\"120\" height=\"2000\" "
           "pid3D=\"D01\" pid3d=\"x\" type=\"3\" offset=\"5\" offsettype=\"1\" mirror=\"1\" openangle=\"90\" "
           "assowallID=\"w1\" position=\"1000,0,7\"/><hole center=\"1000,0\" start1=\"550,-120\" end1=\"1450,-120\" "
           "start2=\"550,120\" end2=\"1450,120\"/></object>\r\n"
           "<object class=\"door\" id=\"d2\"><door elev=\"900.4\" width=\"800\" length=\"120\" height=\"2000\" "
           "pid3d=\"D02\" assowallID=\"w1\"/><hole start1=\"2950,-120\" end1=\"3750,-120\" start2=\"2950,120\" "
           "end2=\"3750,120\"/></object>\r\n"
           "<object class=\"door\" id=\"d3\"><door length=\"120\" assowallID=\"w9\"/></object>\r\n"
           "<object class=\"door\" id=\"bad\"><Door width=\"1\"/></object>\r\n"
           "<object class=\"window\" id=\"win1\"><window elev=\"900.5\" width=\"1200\" length=\"120\" "
           "height=\"1500\" assowallID=\"w1\" pid3D=\"W01\"/><hole start1=\"1500,-120\" end1=\"2700,-120\" "
           "start2=\"1500,120\" end2=\"2700,120\"/><sill has=\"1\" thickness=\"30\"/></object>\r\n"
           "<object class=\"balcony\" id=\"b1\"><balcony elev=\"0\" width=\"200\" height=\"2400\" type=\"2\" "
           "assowallID=\"w1\"/><hole start1=\"3800,-120\" end1=\"4000,-120\" start2=\"3800,120\" end2=\"4000,120\"/>"
           "</object>\r\n"
           "<object class=\"balcony\" id=\"b2\"><balcony assowallID=\"w2\"/><hole/></object>\r\n"
           "<object class=\"model\" id=\"m1\" name=\"沙发\"><model elev=\"300\" angle=\"1.5\" width=\"2000\" "
           "length=\"900\" height=\"800\" pid3D=\"S01\" position=\"2000,1500,99\"/><data3D>" + sofa +
           "</data3D></object>\r\n"
           "<object class=\"lamp\" id=\"l1\"/>\r\n"
           "<object id=\"noclass\"/>\r\n"
           "</House>\r\n"
           "<house height=\"3000\"><object class=\"floor\" id=\"f2\"><floor/><section><outerboundary><shape/>"
           "</outerboundary></section></object></house>\r\n"
           "</objects>\r\n</plan>\r\n";
}

}  // namespace lib3d::test

namespace lib3d::test {

// A room of 4000 x 3000 mm in walls 240 mm thick, each with its room face first: a door in
// the south wall, a window with sill in the north wall, a floor with a picture and a sofa.
inline std::string RoomHouseText()
{
    // a and b are the ends of the wall's centre line, and n is the unit vector from it into the
    // room.
    struct Wall { const char* id; double ax, ay, bx, by, nx, ny; };
    // The walls run round the room, each starting where the one before it ends, with the room on
    // the left. Turning a wall round would also need its normal checked, since the faces are built
    // from the normal alone. The north wall runs from x = 4000 down to 0, which is why its
    // window's start lies at a larger x than its end.
    const Wall walls[] = {{"s", 0, 0, 4000, 0, 0, 1},
                          {"e", 4000, 0, 4000, 3000, -1, 0},
                          {"n", 4000, 3000, 0, 3000, 0, -1},
                          {"w", 0, 3000, 0, 0, 1, 0}};
    // Points get z = 0 and go through FormatVec3Text, the formatter from the included header, so
    // number formatting isn't repeated here.
    const auto point = [](double x, double y) { return FormatVec3Text({x, y, 0}); };
    // This house states its height, unlike the first house of the other fixture, so floors get a
    // real room height.
    std::string text = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<objects>\r\n<house height=\"2800\">\r\n";
    for (const Wall& w : walls) {
        text += std::string("<object class=\"wall\" id=\"") + w.id + "\"><wall thickness=\"240\" height=\"2800\" "
                "elev=\"0\" startPoint=\"" + point(w.ax, w.ay) + "\" endPoint=\"" + point(w.bx, w.by) +
                "\"/><walllines><shape/>";
        for (int line = 1; line <= 2; ++line) {
            // 120 is half the wall thickness of 240 and must change with it. For the south wall
            // the faces lie at y = 120 and y = -120; for the north wall at 3000 - 120 = 2880 and
            // 3120.
            const double side = line == 1 ? 120 : -120;
            // The faces keep the full length of the centre line and aren't cut at the corners. The
            // south room face runs to x = 4000, although the east room face already stands at x =
            // 3880.
            text += "<item lineindex=\"" + std::to_string(line) + "\" visible=\"1\"><curve start=\"" +
                    point(w.ax + w.nx * side, w.ay + w.ny * side) + "\" end=\"" +
                    point(w.bx + w.nx * side, w.by + w.ny * side) + "\"/>" +
                    (line == 1 ? "<skirtboard isExist=\"1\" height=\"100\"/>" : "") + "</item>";
        }
        text += "</walllines></object>\r\n";
    }
    // The floor outline follows the centre lines, so it reaches 120 mm under each wall. The hole
    // edges have to lie on the faces computed above: the door spans x = 550 to 1450 at y = 120 and
    // -120, which is 900 wide about x = 1000. The window spans 2750 to 1250 at y = 2880 and 3120,
    // which is 1500 about x = 2000. In both, start1 and end1 are on the room face. Moving a wall
    // or changing its thickness means changing these numbers too.
    text += "<object class=\"floor\" id=\"f\" name=\"客厅\"><floor elev=\"0\" thickness=\"20\"/><section><outerboundary>"
            "<shape><vertex pos=\"0,0,0\"/><vertex pos=\"4000,0,0\"/><vertex pos=\"4000,3000,0\"/>"
            "<vertex pos=\"0,3000,0\"/></shape></outerboundary></section><material pid3d=\"oak\" width=\"600\" "
            "length=\"600\"/></object>\r\n"
            "<object class=\"door\" id=\"d\"><door elev=\"0\" width=\"900\" length=\"120\" height=\"2100\" "
            "pid3D=\"door\" assowallID=\"s\"/><hole center=\"1000,0\" start1=\"550,120\" end1=\"1450,120\" "
            "start2=\"550,-120\" end2=\"1450,-120\"/></object>\r\n"
            "<object class=\"window\" id=\"win\"><window elev=\"900\" width=\"1500\" length=\"120\" height=\"1200\" "
            "pid3D=\"window\" assowallID=\"n\"/><hole center=\"2000,3000\" start1=\"2750,2880\" end1=\"1250,2880\" "
            "start2=\"2750,3120\" end2=\"1250,3120\"/><sill has=\"1\" thickness=\"30\"/></object>\r\n"
            "<object class=\"model\" id=\"m\" name=\"沙发\"><model elev=\"0\" angle=\"0\" width=\"2000\" length=\"900\" "
            "height=\"800\" pid3D=\"sofa\" position=\"2000,2400\"/></object>\r\n"
            "</house>\r\n</objects>\r\n";
    return text;
}

}  // namespace lib3d::test
