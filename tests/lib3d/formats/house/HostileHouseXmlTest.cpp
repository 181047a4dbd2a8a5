// House and scene material files built to hurt: deep nesting, huge counts, attributes missing
// everywhere and tens of megabytes of attributes are read or refused, never crash.
#include "lib3d/formats/HouseXml.h"
#include "lib3d/formats/SceneMaterialXml.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lib3d {
namespace {

std::string Repeat(std::string_view piece, std::size_t count)
{
    std::string text;
    // Reserving the whole length up front avoids growing the text again and again for the very
    // large inputs below.
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The tests put their text in a temporary file and hand it to the readers, checking that records
// are complete or the file is refused in good order.
class HostileHouseXml : public testing::Test {
protected:
    std::string Write(std::string_view text)
    {
        // Each call overwrites the same file, so a path from an earlier call then names the new
        // text.
        program.WriteBytes("\\h.xml", text);
        return program.Path().string() + "\\h.xml";
    }

    tests::support::TempProgramFolder program;
    platform::ui::ScriptedUi ui;
    HouseFile house;
    SceneModelRecordList records;
};

TEST_F(HostileHouseXml, DeepNestingIsReadOrRefusedWithoutRecursion)
{
    constexpr std::size_t kDepth = 200000;
    // The tags balance, so the text is well formed and only its depth of 200000 levels is unusual.
    // A walk that called itself once per level could run out of stack.
    const std::string deep = Repeat("<a>", kDepth) + Repeat("</a>", kDepth);
    // One file holds both a house and a cvrscene, so it serves both readers. The model comes after
    // the deep block, so it is found only if the reader gets past that block.
    const std::string path = Write("<objects><house>" + deep + "<object class=\"model\" id=\"m\"><model/></object>"
                                   "</house><cvrscene>" + deep + "</cvrscene></objects>");
    // Both outcomes are allowed. If the file loads, saving has to cope with the same deep tree.
    if (LoadHouseObjects(house, path) == 1) {
        EXPECT_EQ(house.model.models.size(), 1u);
        EXPECT_TRUE(SaveHouseObjects(house, program.Path().string() + "\\out.xml"));
    }
    if (ReadCvrSceneXml(records, path)) {
        // The deep block contains no object, so an accepted file gives no records.
        EXPECT_TRUE(records.empty());
    }
}

TEST_F(HostileHouseXml, HugeCountsAndMissingAttributes)
{
    // The walls have no id, thickness or end points, and their curves no start or end, so all of
    // these must get fallback values.
    const std::string walls = Repeat("<object class=\"wall\"><wall/><walllines><shape/>"
                                     "<item><curve/></item><item><curve/></item></walllines></object>", 20000);
    const std::string doors = Repeat("<object class=\"door\"><door/><hole/></object>", 20000);
    // The vertices hold numbers near the limit of a double and one that is no number; all 100000
    // must still be counted. The data3D text isn't Base64.
    const std::string floor = "<object class=\"floor\"><floor/><section><outerboundary><shape>" +
                              Repeat("<vertex pos=\"1e308,-1e308,nan\"/>", 100000) +
                              "</shape></outerboundary></section><material/><data3D>@@@</data3D></object>";
    ASSERT_EQ(LoadHouseObjects(house, Write("<objects><house>" + walls + doors + floor + "</house></objects>")), 1);
    EXPECT_EQ(house.model.walls.size(), 20000u);
    EXPECT_EQ(house.model.doors.size(), 20000u);
    ASSERT_EQ(house.model.floors.size(), 1u);
    EXPECT_EQ(house.model.floors[0].outline.vertexCount, 100000);
    // A door without a length whose wall isn't found gets the fallback length 200.
    EXPECT_EQ(house.model.doors[0].placement.SizeY, 200);
    // Every door names the wall "" and links nowhere; every wall is its own empty id.
    EXPECT_TRUE(house.model.walls[0].openings.empty());
    EXPECT_TRUE(SaveHouseObjects(house, program.Path().string() + "\\out.xml"));

    // The matdata can't be decoded, but its presence is enough to keep the record. The count stays
    // 0 because matcount is absent, while the five material elements still become textures.
    const std::string objects = Repeat("<object><matdata>####</matdata>" + Repeat("<material/>", 5) + "</object>", 50000);
    ASSERT_TRUE(ReadCvrSceneXml(records, Write("<cvrscene>" + objects + "</cvrscene>")));
    EXPECT_EQ(records.size(), 50000u);
    EXPECT_EQ(records[0].materialCount, 0);
    EXPECT_EQ(records[0].textures.size(), 5u);
}

TEST_F(HostileHouseXml, FiftyMegabytesOfAttributes)
{
    std::string attributes;
    // Each name is different because XML forbids repeating an attribute in one element.
    for (int i = 0; i < 400000; ++i)
        attributes += " a" + std::to_string(i) + "=\"" + std::string(100, 'x') + "\"";
    // A number of about ten million digits is far beyond the range of a double, so converting it
    // without a limit would give infinity.
    const std::string huge(10 * 1024 * 1024, '9');
    const std::string text = "<objects m_walllight=\"" + huge + "\"" + attributes + "><house height=\"" + huge +
                             "\"><object class=\"model\" id=\"m\"" + attributes + "><model elev=\"" + huge +
                             "\" position=\"" + huge + "," + huge + "\"/></object></house></objects>";
    // This guards the test itself: a change to the pieces above must not quietly make the input
    // small.
    ASSERT_GT(text.size(), 50u * 1000 * 1000);
    ASSERT_EQ(LoadHouseObjects(house, Write(text)), 1);
    ASSERT_EQ(house.model.models.size(), 1u);
    EXPECT_LE(std::abs(house.model.models[0].placement.SpareValue), 1e7);  // clamped, not infinite
    EXPECT_LE(std::abs(house.model.models[0].placement.PositionX), 1e7);
}

}  // namespace
}  // namespace lib3d
