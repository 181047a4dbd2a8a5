// The floor-picture and material reports of the plan's surfaces: a record per named floor (and
// solid polyline) with its picture, and per named floor, wall and door with its materials in
// Base64, the ceiling above a floor, a wall's side and skirting and a door's casing.
#include "lib3d/commands/reports/SurfaceReports.h"

#include "lib3d/records/Base64.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/session/SkirtingPlaneIndex.h"
#include "tests/lib3d/commands/reports/ReportsScene.h"

#include <string>
#include <vector>

namespace lib3d::test {
namespace {

class SurfaceReportsTest : public ReportsScene {
protected:
    static std::string M(irr::scene::ISceneNode* node) { return Base64Encode(NodeMaterialSummary(node)); }
};

TEST_F(SurfaceReportsTest, FloorMapsOfNamedFloorsAndSolidPolylines)
{
    EXPECT_EQ(ReportFloorMaps(controller.session), "command=AllFloorMap&!");
    BuildRoom();
    quvavr::SMaterial& floorMaterial = quvavr::NodeMaterials(floor)[0];
    floorMaterial.Texture1 = Texture("maps\\地板.jpg");
    floorMaterial.TextureScaleU = 2.0f;
    floorMaterial.TextureRotation = 90.0f;  // width and length change places
    AddListed({10, 0, 0}, {12, 0, 2}, 1, "地面2", "卧室", "area=6&plength=8");  // no picture, area first
    AddListed({20, 0, 0}, {22, 0, 2}, 1, "地面3");                            // no plan name
    quvavr::MeshNode* slab = AddBox({0, 0, 0}, {2, 0.1f, 1}, 2);
    slab->setName("实多义线1");
    quvavr::SetNodeText(slab, "Qv2dName", "板1");
    quvavr::SetNodeText(slab, "Info", "xarea=1");  // "area=" at the second place
    quvavr::NodeMaterials(slab)[1].Texture1 = Texture("maps\\石材.jpg");
    controller.session.document.nodeList.push_back(slab);

    EXPECT_EQ(ReportFloorMaps(controller.session),
              "command=AllFloorMap&!"
              "qv2dname=客厅&bitmap=maps\\地板.jpg&bmpw=1000&bmpl=500&imgw=0&imgl=0&bmpa=90"
              "&info=plength=18,area=25!"
              "qv2dname=卧室&bitmap=!"
              "qv2dname=板1&bitmap=maps\\石材.jpg&bmpw=200&bmpl=100&imgw=0&imgl=0&bmpa=180!");
}

TEST_F(SurfaceReportsTest, MaterialsOfFloorCeilingWallSkirtingAndDoor)
{
    EXPECT_EQ(ReportMaterialData(controller.session), "command=AllMatData&");
    BuildRoom();
    EXPECT_EQ(ReportMaterialData(controller.session),
              "command=AllMatData&"
              "!qv2dname=客厅&material3d=" + M(floor) + "&ringtop=1&thdepth=300&thcao=1&topline=0&topmat3d=" +
                  M(ceiling) + "&daimat3d=" + M(band) +
                  "!qv2dname=墙1&material3d=" + M(wall) + "&side=2&tjmat3d=" + M(skirting) +
                  "!qv2dname=门1&nodetype=4&hasframe=1&framemat3d=" + M(casing));
    // The codes are the material summaries' Base64.
    EXPECT_EQ(Base64Decode(M(floor)), NodeMaterialSummary(floor));
    EXPECT_EQ(controller.session.document.wallRecordList[0].skirtingNode.get(), skirting);  // remembered for the next report
}

TEST_F(SurfaceReportsTest, MissingPiecesDropTheirKeys)
{
    BuildRoom();
    quvavr::SetNodeText(ring, "Qv2dName", "吊顶1");  // a ceiling module is no surface of the plan
    AddListed({-0.5f, 0, -3}, {-0.4f, 0.2f, 3}, 6, "顶角线1");
    // The skirting leaves the scene after the wall remembered it; the casing goes too, and the
    // door becomes a window.
    static_cast<void>(ReportMaterialData(controller.session));
    std::erase(controller.session.document.nodeList, static_cast<irr::scene::ISceneNode*>(skirting));
    std::erase(controller.session.document.nodeList, static_cast<irr::scene::ISceneNode*>(casing));
    door->setName("\\windows\\窗.3ds");
    AddListed({-0.6f, 0, 3.85f}, {0.6f, 2.1f, 4.15f}, 16, "门窗套2");  // a door casing around the window
    quvavr::MeshNode* outside = AddListed({20, 0, 0}, {22, 0, 2}, 1, "地面2", "阳台");  // no ceiling above

    const std::string report = ReportMaterialData(controller.session);
    EXPECT_NE(report.find("&topline=1&"), std::string::npos);
    EXPECT_NE(report.find("!qv2dname=墙1&material3d=" + M(wall) + "&side=2!"), std::string::npos);
    EXPECT_NE(report.find("!qv2dname=门1&nodetype=4&hasframe=0!"), std::string::npos);
    EXPECT_TRUE(report.ends_with("!qv2dname=阳台&material3d=" + M(outside)));

    controller.session.document.wallRecordList.ClearWallRecords();  // a wall without its geometry record: no side
    EXPECT_NE(ReportMaterialData(controller.session).find("!qv2dname=墙1&material3d=" + M(wall) + "!"), std::string::npos);
}

TEST_F(SurfaceReportsTest, MaterialListEndsAfterTheRecordThatPassesTheLimit)
{
    const std::string longName(100000, 'w');
    for (int i = 0; i < 8; ++i)
        AddListed({0, 0, 0}, {1, 1, 1}, 3, "墙", (longName + std::to_string(i)).c_str());
    const std::string report = ReportMaterialData(controller.session);
    // Seven records of about 100,000 characters pass 649,999; the eighth is left out.
    EXPECT_NE(report.find(longName + "6&"), std::string::npos);
    EXPECT_EQ(report.find(longName + "7&"), std::string::npos);
    EXPECT_GT(report.size(), 649999u);
}

// Walls one behind the other, each with its skirting just in front of its face: the first
// skirting on a wall's plane is its own, and those listed before it lie too far in front. The
// report finds each wall's skirting, and later checks the remembered one, without walking the
// node list for every wall.
TEST_F(SurfaceReportsTest, MaterialReportOfManyWallsLooksTheListThroughOnce)
{
    constexpr int walls = 400;
    for (int i = 0; i < walls; ++i) {
        quvavr::MeshNode* wall = AddWall(2.0f * static_cast<float>(i), 0.2f);
        quvavr::SetNodeText(wall, "Qv2dName", "墙" + std::to_string(i + 1));
        controller.session.document.wallRecordList.AddWallRecord(wall);
    }
    std::vector<quvavr::MeshNode*> skirtings;
    for (int i = 0; i < walls; ++i) {
        const float face = 2.0f * static_cast<float>(i);
        skirtings.push_back(AddListed({-2, 0, face - 0.1f}, {2, 0.1f, face}, 5, "踢脚线"));
    }
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered ? "skirtings remembered" : "skirtings found");
        const std::size_t before = SkirtingCandidatesExamined();
        const std::string report = ReportMaterialData(controller.session);
        // A walk of the list for each wall looks at walls x 2 walls entries.
        EXPECT_LE(SkirtingCandidatesExamined() - before, 20u * walls);
        EXPECT_NE(report.find("!qv2dname=墙400&material3d=" + M(controller.session.document.wallRecordList[399].node.get())
                              + "&side=1&tjmat3d=" + M(skirtings[399])),
                  std::string::npos);
        for (int i = 0; i < walls; ++i)
            ASSERT_EQ(controller.session.document.wallRecordList[static_cast<std::size_t>(i)].skirtingNode.get(),
                      skirtings[static_cast<std::size_t>(i)]) << i;
    }
}

}  // namespace
}  // namespace lib3d::test
