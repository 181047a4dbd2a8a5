// The 3D walk finds a key as a prefix ("width" also finds "width1="), so no key it reads may
// begin an editor key: the walk would read the editor's value in its place.
#include "planmovie/model/PlanKeys.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Every key the walk and its builders read from a plan record, scene-setting keys included.
constexpr std::string_view WalkKeys[] = {
    // scene settings
    "qv3dfilepath", "wireState", "QvpWord", "JiFangTopState", "JiFangBottomState", "RoomCount", "VombZpos",
    "VombEdge", "EdgeFile", "EdgeWidth", "EdgeHeight", "MatLightByLast", "OutLightState", "SpaceType", "WallLight",
    "SunLight", "GroupArray", "gEmissive", "Emissive", "BackColor",
    // "GsetData" overrides
    "FloorBitmap", "TopBitmap", "TopColor", "WallBitmap", "WallColor", "CeilLight", "CeilWidth", "CeilLength",
    "CeilHeight", "CeilDisX", "CeilDisY", "LightRadius",
    // every object
    "name", "qv2dname", "oldname", "info", "xpos", "ypos", "zpos", "width", "length", "zheight", "rot", "bitmap",
    // rooms
    "array", "area", "topzpos", "ththick", "thdepth", "thcao", "daimat3d", "toplight", "lightdis", "topline", "rname",
    "toparray", "boolarray", "floormat", "topmat3d", "topcamera", "tbitmap", "tinfo", "fbmpr", "fbmpw", "fbmpl",
    "tbmpc", "bmpw", "bmpl", "bmpa", "tbmpw", "tbmpl", "plength", "face", "floorface", "topface", "col", "material3d",
    // polylines and ceilings
    "type", "closed", "holestr", "wbitmap", "sectfile", "secth", "sectw", "lightdai", "daiwidth", "daicolor", "thick",
    "radius", "light",
    // walls
    "Larray", "Rarray", "wbmpc", "wbmpw", "wbmpl", "tjxian", "thxian", "yaoxian", "yaoh", "yaoz", "ubitmap",
    "ybitmap", "boolwall", "wheight", "winfo", "wallmat", "pl1x", "pl1y", "pr1x", "pr1y", "pl2x", "pl2y", "pr2x",
    "pr2y", "twoside", "w1bitmap", "w1bmpc", "w1bmpw", "w1bmpl", "th1xian", "tj1xian", "yao1xian", "yao1h",
    "yao1z", "y1bitmap", "u1bitmap", "holedata", "intjmat3d", "outtjmat3d", "xl", "xr", "side", "material3d1",
    // models and plan objects
    "file", "sn", "NodeID", "groupid", "ghead", "flip", "btheight", "framewidth", "framemat3d", "layer", "XmlFile",
    "smaterial", "excludes",
};

TEST(PlanKeysTest, NoWalkKeyBeginsAnEditorKey)
{
    for (const std::string_view editorKey : planmovie::EditorKeys)
        for (const std::string_view walkKey : WalkKeys) {
            SCOPED_TRACE(std::string(editorKey) + " / " + std::string(walkKey));
            EXPECT_FALSE(editorKey.starts_with(walkKey));
        }
}

}  // namespace
