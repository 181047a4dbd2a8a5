// The 3D changes written back into the loaded house document: material texts, a moved model,
// deleted openings removed, a model added in 3D appended once, other objects left alone.
#include "lib3d/formats/HouseXml.h"
#include "platform/fs/FileIo.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/xml/Nodes.h"
#include "tests/lib3d/formats/house/HouseFixture.h"
#include "tests/support/TempProgramFolder.h"

#include <gtest/gtest.h>

namespace lib3d {
namespace {

class HouseXmlWriter : public testing::Test {
protected:
    void SetUp() override
    {
        program.WriteGbkText("\\house.xml", test::HouseFixtureText());
        ASSERT_EQ(LoadHouseObjects(house, program.Path().string() + "\\house.xml"), 1);
    }

    // The saved file read back.
    std::unique_ptr<platform::xml::Document> Saved(const std::string& name)
    {
        const std::string path = program.Path().string() + "\\" + name;
        EXPECT_TRUE(SaveHouseObjects(house, path));
        platform::xml::LoadResult loaded = platform::xml::LoadFile(program.OnDisk("\\" + name));
        EXPECT_TRUE(loaded.ok()) << loaded.error;
        return std::move(loaded.document);
    }

    static pugi::xml_node Object(const platform::xml::Document& document, std::string_view id)
    {
        return platform::xml::SelectFirst(document.dom, "//*[@id='" + std::string(id) + "']").node;
    }

    static std::string Data(pugi::xml_node node)
    {
        return Base64DecodeString(node.child("data3D").text().get());
    }

    tests::support::TempProgramFolder program;
    platform::ui::ScriptedUi ui;
    HouseFile house;
};

TEST_F(HouseXmlWriter, ChangesMadeIn3dGoBackIntoTheHouse)
{
    HouseModel& m = house.model;
    m.floors[0].data3D = "smaterial=oak";
    m.walls[0].lines[1].data3D = "smaterial=paint";
    m.doors[0].node = NodeHandle{5};  // built, then deleted in 3D
    m.doors[0].data3D.clear();
    m.doors[1].node = NodeHandle{6};
    m.doors[1].data3D = "smaterial=door";
    m.windows[0].node = NodeHandle{8};  // record erased with its node
    m.windows.clear();
    HouseModelItem& sofa = m.models[0];
    sofa.node = NodeHandle{9};
    sofa.placement.PositionX = 2500.5;
    sofa.placement.PositionY = -10;
    sofa.placement.PositionZ = 120;
    sofa.placement.SpareValue = 120;
    sofa.placement.RotationZ = -0.25;
    HouseModelItem added;
    added.node = NodeHandle{42};
    added.placement.Id = "42";
    added.placement.ObjectName = "茶几";
    added.pid3D = "T01";
    added.placement.SizeX = 1200;
    added.data3D = "smaterial=glass";
    m.models.push_back(added);

    const auto saved = Saved("out.xml");
    EXPECT_EQ(Data(Object(*saved, "f1")), "smaterial=oak");
    const pugi::xml_node wall = Object(*saved, "w1");
    EXPECT_EQ(Data(wall.child("walllines").child("item")), "smaterial=face1");  // unchanged
    EXPECT_EQ(Data(wall.child("walllines").child("ITEM")), "smaterial=paint");
    EXPECT_FALSE(Object(*saved, "d1"));
    EXPECT_EQ(Data(Object(*saved, "d2")), "smaterial=door");
    EXPECT_TRUE(Object(*saved, "d3"));  // never built: kept with its record
    EXPECT_FALSE(Object(*saved, "win1"));
    EXPECT_TRUE(Object(*saved, "l1"));  // not a house class
    EXPECT_FALSE(Object(*saved, "bad"));  // a door class without a record
    const pugi::xml_node model = Object(*saved, "m1").child("model");
    EXPECT_STREQ(model.attribute("position").value(), "2500.5,-10,120");
    EXPECT_STREQ(model.attribute("elev").value(), "120");
    EXPECT_STREQ(model.attribute("angle").value(), "-0.25");
    EXPECT_STREQ(model.attribute("pid3D").value(), "S01");
    ASSERT_EQ(m.doors.size(), 2u);  // d1's record went with its object
    EXPECT_EQ(m.doors[0].placement.Id, "d2");

    const pugi::xml_node appended = Object(*saved, "42");
    ASSERT_TRUE(appended);
    EXPECT_STREQ(appended.parent().name(), "house");  // the last house
    EXPECT_STREQ(appended.first_attribute().name(), "name");
    EXPECT_STREQ(appended.attribute("class").value(), "model");
    EXPECT_STREQ(appended.child("model").attribute("width").value(), "1200");
    EXPECT_EQ(Data(appended), "smaterial=glass");

    // A second save without a reload appends nothing new.
    const auto again = Saved("again.xml");
    EXPECT_EQ(platform::xml::SelectAll(again->dom, "//*[@id='42']").matches.size(), 1u);
    EXPECT_EQ(platform::xml::SelectAll(again->dom, "//object").matches.size(),
              platform::xml::SelectAll(saved->dom, "//object").matches.size());
}

TEST_F(HouseXmlWriter, TheSavedFileKeepsTheEncodingAndLayoutOfTheLoadedOne)
{
    ASSERT_TRUE(SaveHouseObjects(house, program.Path().string() + "\\same.xml"));
    const std::string saved = platform::fs::ReadRegularFile(program.OnDisk("\\same.xml")).value_or("");
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<plan>\r\n<objects m_walllight=\"150\">\r\n", 0), 0u);
    EXPECT_NE(saved.find("name=\"\xC7\xBD" "1\""), std::string::npos);  // 墙1 in GBK
    EXPECT_NE(saved.find("position=\"2000,1500,300\""), std::string::npos);  // z is the elevation
}

TEST(HouseXmlSave, NothingIsWrittenWithoutALoadedHouse)
{
    tests::support::TempFolder folder;
    HouseFile house;
    const std::string path = (folder.Path() / "h.xml").string();
    EXPECT_FALSE(SaveHouseObjects(house, path));
    house.document = std::make_unique<platform::xml::Document>();
    house.document->dom.append_child("plan");
    EXPECT_FALSE(SaveHouseObjects(house, path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace lib3d
