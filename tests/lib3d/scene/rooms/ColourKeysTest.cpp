// The colour keys of the plan records and what each shows. The records hold colours in three
// byte orders: some go unchanged into SetMeshColour, which reads red from the lowest byte (a
// Windows COLORREF), others are engine colours 0xAARRGGBB. Every row gives one key the value
// 0x0000FF (blue written as 0xRRGGBB) and states the colour on screen: the plan editor writes
// each key by this table.
#include "lib3d/records/Base64.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/rooms/CeilingBuilders.h"
#include "lib3d/scene/rooms/LightBands.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/rooms/RoomBuilder.h"
#include "tests/lib3d/scene/rooms/RoomSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lib3d {
namespace {

struct Rgb {
    irr::u32 r = 0;
    irr::u32 g = 0;
    irr::u32 b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

Rgb RgbOf(irr::video::SColor colour)
{
    return {colour.getRed(), colour.getGreen(), colour.getBlue()};
}

// A room record with a floor and a ceiling, and the given keys.
std::string Room(std::string_view keys)
{
    return "name=地面&array=0,0;250,0;250,200;0,200&area=-50000&zpos=0&topzpos=2800&" + std::string(keys);
}

class ColourKeys : public test::RoomScene {
protected:
    static Rgb Diffuse(irr::scene::ISceneNode* node) { return RgbOf(quvavr::NodeMaterials(node)[0].DiffuseColor); }

    // The floor and the ceiling of a room built from the keys.
    std::pair<irr::scene::ISceneNode*, irr::scene::ISceneNode*> BuildRoom(std::string_view keys)
    {
        SceneBuild& context = Context();
        BuildRoomFromRecord(context, Room(keys));
        return {nodeList[nodeList.size() - 2], nodeList.back()};
    }
    // A band shows its emissive colour (its diffuse colour is white under the fade picture).
    static Rgb BandColour(irr::scene::ISceneNode* band)
    {
        return RgbOf(quvavr::NodeMaterials(band)[0].EmissiveColor);
    }

    irr::scene::ISceneNode* Host(std::string_view info)
    {
        irr::scene::ISceneNode* host = AddBox();
        quvavr::SetNodeText(host, "Info", info);
        return host;
    }
};

TEST_F(ColourKeys, EachKeyShowsItsColourByItsByteOrder)
{
    struct Row {
        const char* key;
        std::function<Rgb()> shown;
        Rgb expected;
    };
    const Rgb red{255, 0, 0};
    const Rgb blue{0, 0, 255};
    const Row rows[] = {
        // Room floor: `col` is kept with red in the low byte and goes unchanged into SetMeshColour.
        {"col (room floor)", [&] { return Diffuse(BuildRoom("col=255").first); }, red},
        // Room ceiling: `tbmpc` (and the scene's `TopColor`) are named 0x00RRGGBB but go the same
        // way, so they show with red and blue exchanged.
        {"tbmpc (room ceiling)", [&] { return Diffuse(BuildRoom("tbmpc=255").second); }, red},
        {"TopColor (scene settings, ceilings)",
         [&] {
             globalSettings = "TopColor=255";
             const Rgb shown = Diffuse(BuildRoom("tbmpc=16711680").second);
             globalSettings.clear();
             return shown;
         },
         red},
        // Walls: `wbmpc` goes unchanged into SetMeshColour (the wall builders' setter).
        {"wbmpc (walls)",
         [&] {
             irr::scene::ISceneNode* wall = AddBox();
             SetMeshColour(wall, 255);
             return RgbOf(quvavr::NodeMaterials(wall)[0].DiffuseColor);
         },
         red},
        // Bands take engine colours: `daicolor` of slabs and circular ceilings, the hole text's
        // colour, and the scene's light-band colour of troughs and section ceilings.
        {"daicolor (band along a slab)",
         [&] {
             SceneBuild& context = Context();
             return BandColour(BuildLightBandAlongPolyline(context, Host("pline=0,0;50,0;50,50"), 255, 1.0f, true));
         },
         blue},
        {"holestr band colour",
         [&] {
             SceneBuild& context = Context();
             const std::size_t before = nodeList.size();
             BuildHoleLightBands(context, "0,0;50,0;50,50^255,300", Host({}));
             return nodeList.size() > before ? BandColour(nodeList.back()) : Rgb{};
         },
         blue},
        {"LightBandColour (troughs)",
         [&] {
             const std::uint32_t saved = LightBandColour;
             LightBandColour = 255;
             SceneBuild& context = Context();
             const std::size_t before = nodeList.size();
             BuildSurroundCeiling(context, ParsePlanPoints("0,0;50,0;50,50;0,50", 0), 26, 1, 3, true);
             LightBandColour = saved;
             return BandColour(nodeList[before + 1]);
         },
         blue},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const Rgb shown = row.shown();
        EXPECT_EQ(shown, row.expected) << shown.r << "," << shown.g << "," << shown.b;
    }
}

TEST_F(ColourKeys, FloorWithoutColourIsNotBlackAndAMaterialFrom3dWins)
{
    // The room tool's floor has neither picture nor colour.
    const Rgb plain = Diffuse(BuildRoom({}).first);
    EXPECT_GT(plain.r + plain.g + plain.b, 3u * 150) << plain.r << "," << plain.g << "," << plain.b;

    // The plan keeps the material the user gave the floor in 3D: it wins over the plan's colour.
    irr::scene::ISceneNode* painted = AddBox();
    SetMeshColour(painted, 255);
    const std::string material = Base64Encode(NodeMaterialSummary(painted));
    const Rgb kept = Diffuse(BuildRoom("col=16711680&material3d=" + material).first);
    EXPECT_EQ(kept, (Rgb{255, 0, 0})) << kept.r << "," << kept.g << "," << kept.b;
}

TEST_F(ColourKeys, GridCeilingLightsShineNeutralGrey)
{
    ceilingSettings = "CeilLight=0&CeilWidth=600&CeilLength=600&CeilDisX=400&CeilDisY=400";
    SceneBuild& context = Context();
    BuildRoomFromRecord(context, Room({}));
    ASSERT_FALSE(lights.empty());
    const irr::video::SColor colour = lights[0].record.DiffuseColor.toSColor();
    EXPECT_EQ(RgbOf(colour), (Rgb{200, 200, 200}));
}

}  // namespace
}  // namespace lib3d
