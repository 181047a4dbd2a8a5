// Drilling through the scene on the null-driver room: the bundled wardrobe's boards find the
// boards they join by the scene's probes, so that its bill of materials is the one kept for it in
// the room; shown, every connector gets one model node at its hole, hidden none. It differs from
// the bill drilled without a scene (wardrobe_scene_bom.xml) where the room decides: the back
// edges of the boards against the wall take the thin band, and the drawer fills the 900 mm bay
// it was fitted into rather than keeping its template's 500 mm.
#include "CabinetHostFixture.h"

#include "lib3d/cabinet/parts/PartFrames.h"
#include "lib3d/cabinet/production/CComposeGroupBom.h"
#include "lib3d/cabinet/production/CLink.h"
#include "lib3d/cabinet/production/ConnectorModels.h"
#include "lib3d/cabinet/production/ProductionSettingsFile.h"
#include "tests/support/GoldenFiles.h"

namespace lib3d::test {
namespace {

class SceneDrillingTest : public CabinetHostTest {
protected:
    void SetUp() override
    {
        CabinetHostTest::SetUp();
        LoadBomSet(platform::fs::ProgramPath("\\定制产品\\bomset.xml"));
        BuildWardrobe();
        Wardrobe().RoomNumber = "1";
    }

    std::vector<CLink*> Links()
    {
        std::vector<CCabinetPart*> parts;
        Wardrobe().CollectParts(parts, "");
        std::vector<CLink*> links;
        for (CCabinetPart* part : parts)
            for (const std::shared_ptr<CLink>& link : part->Links)
                links.push_back(link.get());
        return links;
    }
};

TEST_F(SceneDrillingTest, TheWardrobesBillOfMaterialsIsTheOneKeptForItInTheRoom)
{
    ShowConnectorModels(controller.session.cabinet.Model(), false);
    const std::filesystem::path bom = std::filesystem::path(files.path().toStdString()) / "bom.xml";
    ASSERT_TRUE(WriteSceneBom(Wardrobe(), bom.string()));
    tests::support::ExpectMatchesGolden(bom, std::filesystem::path(GOLDEN_FOLDER) / "wardrobe_room_bom.xml",
                                        PROGRAM_FOLDER);
}

TEST_F(SceneDrillingTest, ShownConnectorsStandAtTheirHolesAndHiddenOnesHaveNoNode)
{
    const std::size_t before = controller.session.document.nodeList.size();
    ShowConnectorModels(controller.session.cabinet.Model(), false);
    const std::vector<CLink*> hidden = Links();
    ASSERT_FALSE(hidden.empty());
    for (const CLink* link : hidden)
        EXPECT_EQ(link->ModelNode, nullptr);
    EXPECT_EQ(controller.session.document.nodeList.size(), before);

    ShowConnectorModels(controller.session.cabinet.Model(), true);
    const std::vector<CLink*> shown = Links();
    EXPECT_EQ(shown.size(), hidden.size());
    std::size_t withModel = 0;
    for (const CLink* link : shown) {
        if (!link->ModelNode)
            continue;  // a groove has no model
        ++withModel;
        EXPECT_TRUE(link->ModelNode->getPosition().equals(PartFrameToWorld(*link->Part, link->GetHolePosition()),
                                                          1e-4f))
            << link->Name;
    }
    EXPECT_GT(withModel, 0u);
    EXPECT_EQ(controller.session.document.nodeList.size(), before + withModel);

    // Drilled again and hidden: every model leaves.
    ShowConnectorModels(controller.session.cabinet.Model(), false);
    EXPECT_EQ(controller.session.document.nodeList.size(), before);
}

}  // namespace
}  // namespace lib3d::test
