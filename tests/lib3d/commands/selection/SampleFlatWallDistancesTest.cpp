// The bundled sample flat, built from its description on the null driver: the bed stands against
// the bedroom's outer wall, a wall that runs on along the dining room; measured along it, the
// bed's sides end at the bedroom's walls. Wherever the bed goes in the bedroom, each distance ends
// at the face of the wall in that direction, also where a door or window opening lies on its way.
#include "lib3d/cabinet/realise/DimensionOverlay.h"
#include "lib3d/commands/selection/WallDistances.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "platform/fs/Files.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "tests/lib3d/frame/SceneViewFixture.h"
#include "tools/mkmedia/MediaModels.h"
#include "tools/mkmedia/SampleFlatMedia.h"

#include <filesystem>
#include <string>

namespace {

using namespace lib3d;

class SampleFlatWallDistancesTest : public test::SceneViewFixture {
protected:
    // The bundled description; empty when it cannot be read.
    static std::string SampleFlat()
    {
        const auto description =
            platform::fs::ReadFile((std::filesystem::path(QUVA_BUNDLE_DIR) / "samples" / "flat.txt").string());
        return description.value_or(std::string());
    }

    // The flat's bed, with the sample's models and pictures; null when the flat did not build.
    irr::scene::ISceneNode* ShowFlatBed(const std::string& description)
    {
        if (description.empty() || !mkmedia::WriteMediaFiles(folder.MakeFolder("\\media")))
            return nullptr;
        (void)folder.MakeFolder("\\product");
        if (!mkmedia::WriteSampleFiles(folder.MakeFolder("\\product\\models"), folder.OnDisk("\\media"))
            || !ShowHostScene(Controller(), description, 0, 0))
            return nullptr;
        for (irr::scene::ISceneNode* node : Controller().session.document.nodeList)
            if (quvavr::GetNodeText(node, "Qv2dName") == "双人床")
                return node;
        return nullptr;
    }

    // The overlay's labels for the node, space-separated in drawing order.
    std::string OverlayLabels(irr::scene::ISceneNode& node)
    {
        irr::scene::ISceneManager& scene = Controller().Engine()->Scene();
        DimensionSheet sheet(scene, scene.getActiveCamera());
        DrawNodeWallDimensions(sheet, Controller().session.document, node);
        std::string labels;
        for (const DimensionItem& item : sheet.items)
            labels += (labels.empty() ? "" : " ") + item.label;
        return labels;
    }
};

TEST_F(SampleFlatWallDistancesTest, TheBedsSidesEndAtThePartitionsOfItsRoom)
{
    irr::scene::ISceneNode* bed = ShowFlatBed(SampleFlat());
    ASSERT_NE(bed, nullptr);
    // The bedroom runs 3000 mm along the outer wall; the bed, 1500 wide, stands 650 from its
    // outer corner and 850 from the dining room's partition, which the wall runs on past.
    const std::string text = NodeWallPositionText(Controller().session, *bed);
    EXPECT_EQ(GetRecordValue("left", text), "650") << text;
    EXPECT_EQ(GetRecordValue("right", text), "850") << text;
}

TEST_F(SampleFlatWallDistancesTest, EveryDistanceEndsAtTheWallFaceOpeningsIncluded)
{
    // The bedroom's floor runs from plan x 4200 (the partition's face) to 7000 (the outer wall's)
    // and from y 0 (the north wall's) to 3000 (the dining room's partition). The partition's door
    // spans y 1750 to 2650 and 2100 high; the north wall's window x 4850 to 6350, 900 to 2400
    // high. The bed is 1500 wide, 2000 long and 1000 high, its mesh's middle 5 mm in front of its
    // origin; it is measured from its footprint around its origin, where the plan draws it. Its
    // front faces the partition as the sample turns it (plan 90), the north wall at plan 0.
    struct Case {
        const char* name;
        double x, y, z;  // plan mm: the bed's origin and its foot
        float turn;      // the scene's turn about y
        const char* distances;
        const char* labels;
    };
    const Case cases[] = {
        {"as the sample puts it", 6000, 1400, 0, 270, "front=800&back=0&left=650&right=850", "F:800 B:0 L:650 R:850"},
        {"against the outer wall, its middle in front of the door", 6000, 2200, 0, 270,
         "front=800&back=0&left=1450&right=50", "F:800 B:0 L:1450 R:50"},
        {"free, its middle in front of the door", 5800, 2200, 0, 270, "front=600&back=200&left=1450&right=50",
         "F:600 B:200 L:1450 R:50"},
        {"free, a corner in front of the door", 5800, 1400, 0, 270, "front=600&back=200&left=650&right=850",
         "F:600 B:200 L:650 R:850"},
        {"turned a quarter, its middle in front of the door", 5500, 1950, 0, 0, "front=950&back=50&left=750&right=550",
         "F:950 B:50 L:750 R:550"},
        {"turned a quarter, hung in front of the window", 5600, 1500, 1200, 0, "front=500&back=500&left=650&right=650",
         "F:500 B:500 L:650 R:650"},
    };
    irr::scene::ISceneNode* bed = ShowFlatBed(SampleFlat());
    ASSERT_NE(bed, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed->setPosition(PlanToScene(c.x, c.y, c.z));
        bed->setRotation({0.0f, c.turn, 0.0f});
        bed->updateAbsolutePosition();
        const std::string text = NodeWallPositionText(Controller().session, *bed);
        EXPECT_EQ(text.substr(0, text.find("&width=")), c.distances) << text;
        EXPECT_EQ(OverlayLabels(*bed), c.labels);
    }
}

TEST_F(SampleFlatWallDistancesTest, AlongAWallTheSidesEndAtACrossingWallAlsoWhereItsDoorMeetsIt)
{
    // The bedroom's door moved to the partition's north end, 0 to 900 from the north wall's face.
    // Turned to face north, the bed stands against the north wall from plan x 4800 to 6300: 700
    // from the outer wall on its left and 600 from the partition on its right, measured along the
    // north wall.
    std::string flat = SampleFlat();
    const std::string door = "inx=700,outx=700,zpos=0,qv2dname=卧室门";
    ASSERT_NE(flat.find(door), std::string::npos);
    flat.replace(flat.find(door), door.size(), "inx=-1050,outx=-1050,zpos=0,qv2dname=卧室门");
    irr::scene::ISceneNode* bed = ShowFlatBed(flat);
    ASSERT_NE(bed, nullptr);
    bed->setPosition(PlanToScene(5550, 1008, 0));
    bed->setRotation({0.0f, 0.0f, 0.0f});
    bed->updateAbsolutePosition();
    const std::string text = NodeWallPositionText(Controller().session, *bed);
    EXPECT_EQ(text.substr(0, text.find("&width=")), "front=8&left=700&right=600") << text;
    EXPECT_EQ(OverlayLabels(*bed), "F:8 L:700 R:600");
}

}  // namespace
