// The selected surface's outline for the material-laying editor: a wall with its door, a built
// floor moved to start at (0, 0), any other mesh by its box, the texture and the design laid
// before; command 5117 with a path or a record.
#include "MaterialScene.h"

#include "lib3d/formats/SurfaceOutline.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace lib3d;

// Most tests build the outline record directly through Outline and compare its points in
// millimetres. The last one goes through the commands and reads the XML file they write. The laid
// design is checked on both ways: put into faceMaterialTable by hand, and recorded by
// CommandLaidPicture.
class SurfaceOutlineTest : public test::MaterialScene {
protected:
    // The node id is a fixed 7, so a test can see it passed through to the record's nodeid
    // unchanged.
    SurfaceOutlineRecord Outline(irr::scene::ISceneNode* node, int slot = 0)
    {
        return BuildSurfaceOutlineRecord(controller.document, *node, 7, slot);
    }

    // Drops the third coordinate, so a shape can be compared with a plain list of corner pairs,
    // order included.
    static std::vector<std::pair<double, double>> Uv(const OutlineShape& shape)
    {
        std::vector<std::pair<double, double>> points;
        for (const Vec3d& p : shape.points)
            points.emplace_back(p.x, p.y);
        return points;
    }

    // The root's attribute of the outline file; "-" when there is no file.
    std::string Attribute(const std::string& path, const char* name)
    {
        const platform::xml::LoadResult loaded = platform::xml::LoadFile(path);
        // A file that cannot be loaded gives "-" as well, which keeps it apart from an attribute
        // that is present but empty.
        return loaded.ok() ? platform::xml::AttrText(loaded.document->Root(), name) : "-";
    }
};

using Points = std::vector<std::pair<double, double>>;

TEST_F(SurfaceOutlineTest, WallIsItsRectangleWithTheDoorCutOut)
{
    quvavr::MeshNode* wall = AddWall(0);
    WallGeometryRecord* record = controller.document.wallRecordList.AddWallRecord(wall);
    ASSERT_NE(record, nullptr);
    // Wall records are in units of 100 mm, so this wall is 3000 by 2600 mm.
    record->length = 30;
    record->height = 26;
    WallHole door;
    door.geometry.centre = 5;
    door.geometry.width = 9;
    door.geometry.height = 21;
    record->openings.push_back(door);

    const SurfaceOutlineRecord outline = Outline(wall);
    EXPECT_EQ(Uv(outline.outer), (Points{{0, 0}, {3000, 0}, {3000, 2600}, {0, 2600}}));
    ASSERT_EQ(outline.holes.size(), 1u);
    // The door's centre is measured from the middle of the wall: 1500 + 500 = 2000, and half of
    // its 900 mm on each side gives 1550 to 2450. The second coordinate runs downwards from the
    // top, so the 2100 mm high door reaches from 2600 at the floor up to 500.
    EXPECT_EQ(Uv(outline.holes[0]), (Points{{1550, 2600}, {1550, 500}, {2450, 500}, {2450, 2600}}));
    EXPECT_FLOAT_EQ(outline.height, 300);  // a wall's height is its vertical extent
    EXPECT_EQ(outline.nodeid, 7);
}

TEST_F(SurfaceOutlineTest, FloorStartsAtItsMinimumCornerAndOtherMeshesAreTheirBox)
{
    quvavr::MeshNode* floor = AddNamedModel("地面");
    SurfaceGeometryRecord* surface = controller.document.surfaceRecordList.AddSurfaceRecord(floor);
    ASSERT_NE(surface, nullptr);
    // Corners are x,y pairs separated by ";". The smallest ones are 10 and 20, so zero minimums
    // below prove that the floor was moved.
    surface->outlineText = "60,20;10,20;10,60;60,60;A";
    const SurfaceOutlineRecord laid = Outline(floor);
    ASSERT_EQ(laid.outer.points.size(), 4u);
    // The corners are reduced to their extent because the test does not rely on where the outline
    // starts or which way round it runs.
    double minU = 1e9, minV = 1e9, maxU = -1e9, maxV = -1e9;
    for (const Vec3d& p : laid.outer.points) {
        minU = std::min(minU, p.x);
        minV = std::min(minV, p.y);
        maxU = std::max(maxU, p.x);
        maxV = std::max(maxV, p.y);
    }
    EXPECT_DOUBLE_EQ(minU, 0);
    EXPECT_DOUBLE_EQ(minV, 0);
    EXPECT_NEAR(maxU, 1000, 0.01);  // 50 plan units of 20 mm
    // 60 - 20 = 40 plan units of 20 mm.
    EXPECT_NEAR(maxV, 800, 0.01);

    // A box 1 x 2 x 1 scene units, standing: 100 mm wide, 200 mm high; no texture.
    const SurfaceOutlineRecord box = Outline(AddNamedModel("box.3ds"));
    EXPECT_EQ(Uv(box.outer), (Points{{0, 0}, {100, 0}, {100, 200}, {0, 200}}));
    EXPECT_TRUE(box.holes.empty());
    EXPECT_EQ(box.mapfile, "");
    // Without a texture the map size falls back to 600 by 600 at angle 0.
    EXPECT_DOUBLE_EQ(box.mapwidth, 600);
    EXPECT_DOUBLE_EQ(box.mapheight, 600);
    EXPECT_DOUBLE_EQ(box.mapangle, 0);
    EXPECT_EQ(box.binfile, "");
}

TEST_F(SurfaceOutlineTest, TextureGivesTheMapAndItsDesignTheLaidOneWins)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
    const std::string picture = WritePicture("maps/tile.png");
    Slot(node, 1).Texture1 = Texture(picture);
    Slot(node, 1).TextureScaleU = 2;
    Slot(node, 1).TextureScaleV = 4;
    Slot(node, 1).TextureRotation = 30;
    // The temporary stream closes at the end of this statement, so the design is on disk before
    // the outline looks for it.
    std::ofstream(Folder() + "/maps/tile.pa") << "design";  // the picture's own design beside it
    SurfaceOutlineRecord outline = Outline(node, 1);
    EXPECT_EQ(outline.mapfile, PictureOf(node, 1));
    // The box is 100 by 200 mm and the texture repeats 2 and 4 times, so one picture covers 50 by
    // 50 mm. The angle changes its sign, from 30 to -30.
    EXPECT_DOUBLE_EQ(outline.mapwidth, 50);
    EXPECT_DOUBLE_EQ(outline.mapheight, 50);
    EXPECT_DOUBLE_EQ(outline.mapangle, -30);
    EXPECT_EQ(std::filesystem::path(outline.binfile).filename().string(), "tile.pa");
    EXPECT_EQ(outline.matindex, 1);

    controller.document.faceMaterialTable.entries.push_back({quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(node),
                                                            "laid\\7.pa", 1});
    // tile.pa is still beside the picture, but an entry for the same node and slot takes
    // precedence over it.
    EXPECT_EQ(Outline(node, 1).binfile, "laid\\7.pa");
    EXPECT_EQ(Outline(node, 0).binfile, "");  // another slot has no design
}

TEST_F(SurfaceOutlineTest, CommandWritesTheSelectionsOutlineAndNamesItsLaidDesign)
{
    const std::string path = Folder() + "/temp/outerboundary.xml";
    // The folder exists before the first command, so a missing file below can only mean that
    // nothing was written.
    std::filesystem::create_directories(Folder() + "/temp");
    quvavr::MeshNode* node = AddNamedModel("地面", 2);
    EXPECT_EQ(FramesOf(CommandSurfaceOutline, path), 0);
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing selected

    controller.SetSelectedNode(node);
    // A text that is just a path means slot 0. The node id in the file is now the node's own.
    EXPECT_EQ(FramesOf(CommandSurfaceOutline, path), 0);
    EXPECT_EQ(Attribute(path, "nodeid"), IdOf(node));
    EXPECT_EQ(Attribute(path, "matindex"), "0");
    EXPECT_EQ(Attribute(path, "binfile"), "");

    const std::string picture = WritePicture("temp/pavork/" + IdOf(node) + ".jpg");
    // Records the design for slot 1 of this node. Only the picture was written to disk; the .pa
    // name is kept as text.
    ASSERT_TRUE(Run(CommandLaidPicture, "comm=ExportImage&mapfile=" + picture + "&binfile=d\\" + IdOf(node) +
                                            ".pa&nodeid=" + IdOf(node) + "&matindex=1&"));
    // The record form adds the slot to the path. Slot 1 now has a laid design, and its name must
    // come back with the backslash unchanged.
    EXPECT_TRUE(Run(CommandSurfaceOutline, "matindex=1&xmlfile=" + path));
    EXPECT_EQ(Attribute(path, "matindex"), "1");
    EXPECT_EQ(Attribute(path, "binfile"), "d\\" + IdOf(node) + ".pa");
    EXPECT_TRUE(Run(CommandSurfaceOutline, ""));  // no path: nothing
}

}  // namespace
