// The selected surface's outline for the material-laying editor: a wall with its door, a built
// floor, a solid polyline and a ring ceiling moved to start at (0, 0), any other mesh by its box, the texture and the design laid
// before; command 5117 with a path or a record; what the editor sends back on that map shows
// the surface as it was where nothing is laid.
#include "MaterialScene.h"

#include "lib3d/formats/SurfaceOutline.h"
#include "lib3d/scene/ShapeGeometry.h"
#include "platform/fs/PathResolve.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace {

using namespace lib3d;

class SurfaceOutlineTest : public test::MaterialScene {
protected:
    SurfaceOutlineRecord Outline(irr::scene::ISceneNode* node, int slot = 0)
    {
        return BuildSurfaceOutlineRecord(controller.session.document, *node, 7, slot);
    }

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
        return loaded.ok() ? platform::xml::AttrText(loaded.document->Root(), name) : "-";
    }
};

using Points = std::vector<std::pair<double, double>>;

TEST_F(SurfaceOutlineTest, WallIsItsRectangleWithTheDoorCutOut)
{
    quvavr::MeshNode* wall = AddWall(0);
    WallGeometryRecord* record = controller.session.document.wallRecordList.AddWallRecord(wall);
    ASSERT_NE(record, nullptr);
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
    EXPECT_EQ(Uv(outline.holes[0]), (Points{{1550, 2600}, {1550, 500}, {2450, 500}, {2450, 2600}}));
    EXPECT_FLOAT_EQ(outline.height, 300);  // a wall's height is its vertical extent
    EXPECT_EQ(outline.nodeid, 7);
}

TEST_F(SurfaceOutlineTest, FloorStartsAtItsMinimumCornerAndOtherMeshesAreTheirBox)
{
    quvavr::MeshNode* floor = AddNamedModel("地面");
    SurfaceGeometryRecord* surface = controller.session.document.surfaceRecordList.AddSurfaceRecord(floor);
    ASSERT_NE(surface, nullptr);
    surface->outlineText = "60,20;10,20;10,60;60,60;A";
    const SurfaceOutlineRecord laid = Outline(floor);
    ASSERT_EQ(laid.outer.points.size(), 4u);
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
    EXPECT_NEAR(maxV, 800, 0.01);

    // A box 1 x 2 x 1 scene units, standing: 100 mm wide, 200 mm high; no texture.
    const SurfaceOutlineRecord box = Outline(AddNamedModel("box.3ds"));
    EXPECT_EQ(Uv(box.outer), (Points{{0, 0}, {100, 0}, {100, 200}, {0, 200}}));
    EXPECT_TRUE(box.holes.empty());
    EXPECT_EQ(box.mapfile, "");
    EXPECT_DOUBLE_EQ(box.mapwidth, 600);
    EXPECT_DOUBLE_EQ(box.mapheight, 600);
    EXPECT_DOUBLE_EQ(box.mapangle, 0);
    EXPECT_EQ(box.binfile, "");
}

TEST_F(SurfaceOutlineTest, PolylineAndItsHolesMoveByTheOutlinesMinimumCorner)
{
    // The outline starts at plan (60, 20), its minimum corner is (10, 20): 200 x 400 mm.
    const std::string pline = "pline=60,20;10,20;10,60;60,60;A";
    const Points square{{200, 200}, {400, 200}, {400, 400}, {200, 400}};
    const struct {
        const char* hole;
        std::vector<Points> holes;
    } cases[] = {
        {"", {}},
        {"20,30;30,30;30,40;20,40;A", {square}},
        {"20,30;30,30;30,40;20,40;A^0,0;1,1$20,30;30,30;30,40;20,40;A^", {square, square}},
        // A leading "^" is no cut mark: the whole part is read, its first x reading as 0.
        {"^20,30;30,30;30,40;20,40;A", {{{-200, 200}, {400, 200}, {400, 400}, {200, 400}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hole);
        quvavr::MeshNode* node = AddNamedModel("slab");
        quvavr::SetNodeText(node, "Qv2dName", "实多义线2");
        quvavr::SetNodeText(node, "ObjData", pline + "&hole=" + c.hole);
        const SurfaceOutlineRecord outline = Outline(node);
        EXPECT_EQ(Uv(outline.outer), (Points{{1000, 0}, {0, 0}, {0, 800}, {1000, 800}}));
        std::vector<Points> holes;
        for (const OutlineShape& hole : outline.holes)
            holes.push_back(Uv(hole));
        EXPECT_EQ(holes, c.holes);
    }

    // Without "pline" it is only a mesh: its box.
    quvavr::MeshNode* bare = AddNamedModel("slab");
    quvavr::SetNodeText(bare, "Qv2dName", "实多义线3");
    quvavr::SetNodeText(bare, "ObjData", "hole=20,30;30,30;30,40;A");
    EXPECT_EQ(Uv(Outline(bare).outer), (Points{{0, 0}, {100, 0}, {100, 200}, {0, 200}}));
    EXPECT_TRUE(Outline(bare).holes.empty());
}

TEST_F(SurfaceOutlineTest, RingCeilingIsItsBandAroundItsOwnPolyline)
{
    // A 2000 x 1000 mm polyline with a band 300 mm deep.
    quvavr::MeshNode* ring = AddNamedModel("环绕吊顶4");
    quvavr::SetNodeText(ring, "ObjData", "PlineData=0,250,0;-2000,250,0;-2000,250,1000;0,250,1000&thdepth=300&ththick=80");
    const SurfaceOutlineRecord outline = Outline(ring);
    ASSERT_EQ(outline.holes.size(), 1u);
    const auto bounds = [](const OutlineShape& shape) {
        std::vector<Vec3d> points = shape.points;
        const Vec3d low = PointsMinCorner(points), high = PointsMaxCorner(points);
        return std::vector<double>{low.x, low.y, high.x, high.y};
    };
    const std::vector<double> outer = bounds(outline.outer), hole = bounds(outline.holes[0]);
    const std::vector<double> outerWanted{0, 0, 2600, 1600}, holeWanted{300, 300, 2300, 1300};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(outer[i], outerWanted[i], 0.05) << i;
        EXPECT_NEAR(hole[i], holeWanted[i], 0.05) << i;
    }
    EXPECT_EQ(outline.holes[0].points.size(), 4u);
}

TEST_F(SurfaceOutlineTest, TextureGivesTheMapAndItsDesignTheLaidOneWins)
{
    quvavr::MeshNode* node = AddNamedModel("box.3ds", 2);
    const std::string picture = WritePicture("maps/tile.png");
    Slot(node, 1).Texture1 = Texture(picture);
    Slot(node, 1).TextureScaleU = 2;
    Slot(node, 1).TextureScaleV = 4;
    Slot(node, 1).TextureRotation = 30;
    std::ofstream(Folder() + "/maps/tile.pa") << "design";  // the picture's own design beside it
    SurfaceOutlineRecord outline = Outline(node, 1);
    EXPECT_EQ(outline.mapfile, PictureOf(node, 1));
    EXPECT_DOUBLE_EQ(outline.mapwidth, 50);
    EXPECT_DOUBLE_EQ(outline.mapheight, 50);
    EXPECT_DOUBLE_EQ(outline.mapangle, -30);
    EXPECT_EQ(std::filesystem::path(outline.binfile).filename().string(), "tile.pa");
    EXPECT_EQ(outline.matindex, 1);

    controller.session.document.faceMaterialTable.entries.push_back({quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(node),
                                                            "laid\\7.pa", 1, {}});
    EXPECT_EQ(Outline(node, 1).binfile, "laid\\7.pa");
    EXPECT_EQ(Outline(node, 0).binfile, "");  // another slot has no design
}

TEST_F(SurfaceOutlineTest, CommandWritesTheSelectionsOutlineAndNamesItsLaidDesign)
{
    const std::string path = Folder() + "/temp/outerboundary.xml";
    std::filesystem::create_directories(Folder() + "/temp");
    quvavr::MeshNode* node = AddNamedModel("地面", 2);
    EXPECT_EQ(FramesOf(protocol::CommandSurfaceOutline, path), 0);
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing selected

    controller.session.SetSelectedNode(node);
    EXPECT_EQ(FramesOf(protocol::CommandSurfaceOutline, path), 0);
    EXPECT_EQ(Attribute(path, "nodeid"), IdOf(node));
    EXPECT_EQ(Attribute(path, "matindex"), "0");
    EXPECT_EQ(Attribute(path, "binfile"), "");

    const std::string picture = WritePicture("temp/pavork/" + IdOf(node) + ".jpg");
    ASSERT_TRUE(Run(protocol::CommandLaidPicture, "comm=ExportImage&mapfile=" + picture + "&binfile=d\\" + IdOf(node) +
                                            ".pa&nodeid=" + IdOf(node) + "&matindex=1&"));
    EXPECT_TRUE(Run(protocol::CommandSurfaceOutline, "matindex=1&xmlfile=" + path));
    EXPECT_EQ(Attribute(path, "matindex"), "1");
    EXPECT_EQ(Attribute(path, "binfile"), "d\\" + IdOf(node) + ".pa");
    EXPECT_TRUE(Run(protocol::CommandSurfaceOutline, ""));  // no path: nothing
}

TEST_F(SurfaceOutlineTest, AnUntexturedSurfaceSendsItsColourAsTheMap)
{
    // A floor coloured in 3D: the editor lays on its colour, so the picture it sends back keeps
    // the colour around the laid tiles; a textured slot sends its texture as before.
    const std::string path = Folder() + "/temp/outerboundary.xml";
    std::filesystem::create_directories(Folder() + "/temp");
    quvavr::MeshNode* node = AddNamedModel("地面", 2);
    Slot(node, 0).Texture1 = nullptr;
    Slot(node, 0).DiffuseColor = irr::video::SColor(0, 30, 120, 200);
    Slot(node, 1).Texture1 = Texture(WritePicture("maps/tile.png"));
    controller.session.SetSelectedNode(node);

    ASSERT_TRUE(Run(protocol::CommandSurfaceOutline, "matindex=0&xmlfile=" + path));
    const std::string map = Attribute(path, "mapfile");
    const auto found = platform::fs::Resolve(map);
    ASSERT_TRUE(found) << map;
    EXPECT_EQ(found->parent_path(), std::filesystem::path(path).parent_path());
    const QImage picture(QString::fromStdString(found->string()));
    ASSERT_FALSE(picture.isNull()) << map;
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(30, 120, 200));
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1), QColor(30, 120, 200));

    ASSERT_TRUE(Run(protocol::CommandSurfaceOutline, "matindex=1&xmlfile=" + path));
    EXPECT_EQ(Attribute(path, "mapfile"), PictureOf(node, 1));
}

// The engine lights a texel of a slot as texel x (diffuse x lamps + ambient x ambient light +
// emissive): the part of a surface the editor leaves unlaid looks as it did under any light when
// each product of its texel with one of the slot's colours is what it was.
std::array<int, 3> Product(QRgb texel, irr::video::SColor colour)
{
    return {qRed(texel) * static_cast<int>(colour.getRed()) / 255,
            qGreen(texel) * static_cast<int>(colour.getGreen()) / 255,
            qBlue(texel) * static_cast<int>(colour.getBlue()) / 255};
}

TEST_F(SurfaceOutlineTest, LayingKeepsTheLookOfWhatIsLeftUnlaid)
{
    // The editor lays on the outline's map; laying nothing, it sends that picture back.
    using irr::video::SColor;
    const std::string path = Folder() + "/temp/outerboundary.xml";
    std::filesystem::create_directories(Folder() + "/temp");
    const QRgb paint = qRgb(232, 226, 214);
    const struct {
        const char* surface;
        bool textured;
        SColor diffuse, ambient, emissive;
    } cases[] = {
        // Built as the walls are: the picture under white, lit by the walls' light.
        {"painted wall", true, SColor(0, 255, 255, 255), SColor(255, 255, 255, 255), SColor(255, 128, 128, 128)},
        // A floor of its record's colour, glowing at half of it.
        {"coloured floor", false, SColor(0, 176, 128, 80), SColor(255, 44, 32, 20), SColor(255, 88, 64, 40)},
        // A picture tinted by a product's colour, with a quarter and a third of it.
        {"tinted picture", true, SColor(0, 200, 160, 90), SColor(255, 50, 40, 22), SColor(255, 66, 53, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surface);
        quvavr::MeshNode* node = AddNamedModel("墙面");
        quvavr::SMaterial& slot = Slot(node);
        slot.Texture1 = c.textured ? Texture(WritePicture(std::string("maps/") + c.surface + ".png", 4, 4, paint)) : nullptr;
        slot.DiffuseColor = c.diffuse;
        slot.AmbientColor = c.ambient;
        slot.EmissiveColor = c.emissive;
        const QRgb texel = c.textured ? paint : qRgb(255, 255, 255);

        controller.session.SetSelectedNode(node);
        ASSERT_TRUE(Run(protocol::CommandSurfaceOutline, "matindex=0&xmlfile=" + path));
        const std::string map = Attribute(path, "mapfile");
        const auto found = platform::fs::Resolve(map);
        ASSERT_TRUE(found) << map;
        const QImage picture(QString::fromStdString(found->string()));
        ASSERT_FALSE(picture.isNull()) << map;
        ASSERT_TRUE(Run(protocol::CommandLaidPicture, "nodeid=" + IdOf(node) + "&mapfile=" + map + "&matindex=0&binfile="));

        const QRgb laid = picture.pixel(1, 1);
        const struct {
            const char* term;
            SColor before, after;
        } terms[] = {{"diffuse", c.diffuse, slot.DiffuseColor},
                     {"ambient", c.ambient, slot.AmbientColor},
                     {"emissive", c.emissive, slot.EmissiveColor}};
        for (const auto& term : terms) {
            const std::array<int, 3> was = Product(texel, term.before), is = Product(laid, term.after);
            for (std::size_t channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(is[channel], was[channel], 1) << term.term << " channel " << channel;
        }
    }
}

}  // namespace
