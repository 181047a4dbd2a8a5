// The flat of two rooms that the scene description tests build: rooms, a free and a polyline
// wall, an opening with a sill and a casing, a pendant lamp in a group, a slab with a hole band,
// a circular ceiling and a column; and the media, model and section files it needs.
#pragma once

#include "tests/support/TempProgramFolder.h"
#include "tools/mkmedia/MediaModels.h"

#include <string>
#include <string_view>

namespace lib3d::test {

inline std::string FlatDescription(std::string_view folder)
{
    const std::string f(folder);
    const std::string records[] = {
        "GroupArray=沙发组&wireState=0",
        "name=地面#1&qv2dname=客厅&array=0,0;200,0;200,150;0,150&area=30000&zpos=0&topzpos=2800&col=12632256",
        "name=地面#2&qv2dname=卧室&array=200,0;350,0;350,150;200,150;A&area=22500&zpos=0&topzpos=2800&col=12632256",
        "name=自由墙#1&qv2dname=墙A&pl1x=0&pl1y=-10&pr1x=200&pr1y=-10&pl2x=0&pl2y=0&pr2x=200&pr2y=0"
        "&length=10&xpos=100&ypos=-5&rot=0&zheight=2800&zpos=0&twoside=1"
        "&holedata=height=2100,width=900,xpos=0,inx=0,outx=0,zpos=0,qv2dname=门洞",
        "name=多义墙#1&qv2dname=墙B&Larray=200,0;200,150;A&Rarray=210,0;210,150;A&thick=10&zheight=2800&zpos=0",
        "name=开口#1&qv2dname=门洞&xpos=100&ypos=-5&width=45&length=12&zheight=2100&zpos=0&rot=0&btheight=20"
        "&framewidth=60",
        "name=吊灯#1&qv2dname=吊灯1&file=" + f + "\\models\\吊灯.3ds&xpos=100&ypos=75&width=30&length=30"
        "&zheight=600&zpos=2000&rot=0&groupid=0&ghead=1&info=PartsName=客厅吊灯,PSTypeName=吊灯,PartsNumber=D1",
        "name=多义线#1&qv2dname=吊顶1&type=1&array=20,20;180,20;180,130;20,130;A&area=17600"
        "&holestr=60,50;140,50;140,100;60,100;A^16777215,300&zheight=100&zpos=2600",
        "name=圆形吊顶#1&qv2dname=圆顶&type=1&xpos=275&ypos=75&radius=40&width=80&length=80&zheight=100&zpos=2700",
        "name=方柱_1#1&qv2dname=柱1&xpos=0&ypos=0&width=20&length=20&zheight=2800&zpos=0&rot=0",
        "name=尺寸标注#1&xpos=0",
    };
    std::string text;
    for (const std::string& record : records)
        text += record + "!";
    return text;
}

// A casing section: an L-shaped moulding 60 mm wide and 20 mm thick in a 60 x 60 mm box, with
// the profile attributes given.
inline std::string CasingSectionXml(std::string_view profile = "width=\"60\" height=\"60\"")
{
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<section>\r\n"
           "  <shape type=\"pline\" vertcount=\"6\">\r\n"
           "    <vertex pos=\"0,0,0\"/><vertex pos=\"60,0,0\"/><vertex pos=\"60,20,0\"/>\r\n"
           "    <vertex pos=\"20,20,0\"/><vertex pos=\"20,60,0\"/><vertex pos=\"0,60,0\"/>\r\n"
           "  </shape>\r\n  <qvshapes "
           + std::string(profile) + "/>\r\n</section>\r\n";
}

// The media set, the lamp model and the casing section "\frame.xml"; false when a file cannot
// be written.
inline bool WriteFlatFiles(const tests::support::TempProgramFolder& folder)
{
    (void)folder.MakeFolder("\\media");
    (void)folder.MakeFolder("\\models");
    (void)folder.WriteGbkText("\\frame.xml", CasingSectionXml());
    return mkmedia::WriteMediaFiles(folder.OnDisk("\\media"))
           && mkmedia::Write3dsFile(folder.OnDisk("\\models\\吊灯.3ds"), mkmedia::PlanKindModels().front().second);
}

}  // namespace lib3d::test
