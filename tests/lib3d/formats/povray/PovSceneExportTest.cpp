#include "lib3d/formats/PbdMeshFile.h"
#include "lib3d/formats/PovObjectTexts.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/fs/Files.h"
#include "tests/lib3d/formats/povray/PovFixture.h"

#include <ILightSceneNode.h>

#include <QColor>
#include <QImage>

#include <filesystem>

namespace lib3d::test {
namespace {

constexpr const char* kPlainTexture =
    "texture{\nuv_mapping pigment{\ncolor rgb <1,1,1> transmit 0\n}\nfinish{ ambient 0 diffuse 1}\n}\n";

class PovSceneExportTest : public PovFixture {
protected:
    void SetUp() override
    {
        PovFixture::SetUp();
        camera = Scene().addCameraSceneNode(nullptr, {0, 1, -5}, {0, 1, 0});
        camera->updateAbsolutePosition();
        controller.session.document.mainCamera = camera;
    }

    quvavr::MeshNode* Listed(quvavr::MeshNode* node, irr::core::vector3df at = {0, 0, 0})
    {
        node->setPosition(at);
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    std::string Export(std::vector<PovExportNode> nodes, PovExportSettings settings = {"0", "0", ""})
    {
        PovExportScene scene{controller.session.document, Scene(), Folder()};
        return PovSceneText(scene, settings, nodes);
    }

    std::vector<PovExportNode> AllModels() const
    {
        std::vector<PovExportNode> nodes;
        for (irr::scene::ISceneNode* node : controller.session.document.nodeList)
            nodes.push_back({node, false});
        return nodes;
    }

    std::string Chair(std::string_view name, std::string_view path, std::string_view translate) const
    {
        return "\n//" + std::string(name) + "\nunion{\n object{\n  mesh2{qv3d_data{pbd_file \"" + std::string(path)
            + "\" mesh_number 0 }}\n" + kPlainTexture + "\n}\nscale <1,1,1>\nrotate <0,0,0>\ntranslate <"
            + std::string(translate) + ">\n}\n";
    }

    irr::scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(PovSceneExportTest, SmallWholeScene)
{
    quvavr::IrrPtr<irr::scene::ILightSceneNode> off(Scene().addLightSceneNode());
    off->grab();
    SLight offRecord;
    offRecord.Off = 1;
    controller.session.document.lights.push_back(SceneLight{std::move(off), "灯1", offRecord});

    const std::string model = "/lib/objects/chair.3ds";
    quvavr::MeshNode* first = Listed(AddQuad(model), {1, 0, 0});
    quvavr::MeshNode* second = Listed(AddQuad(model), {2, 0, 0});
    quvavr::MeshNode* turned = Listed(AddQuad(model), {3, 0, 0});
    turned->Materials()[0].TextureRotation = 90;
    quvavr::MeshNode* mirrored = Listed(AddQuad(model), {4, 0, 0});
    quvavr::SetNodeFlip(mirrored, 1);
    // A ceiling below the camera is not seen: the house is looked into from above.
    quvavr::MeshNode* ceiling = Listed(AddQuad("顶面"), {0, -3, 0});
    quvavr::SetNodeKind(ceiling, NodeKindCeiling);
    quvavr::MeshNode* moduleA = Listed(AddTriangle("吊顶模块1"), {0, 3, 0});
    quvavr::MeshNode* moduleB = Listed(AddTriangle("吊顶模块2"), {1, 3, 0});
    quvavr::SetNodeKind(moduleA, NodeKindCeilingModule);
    quvavr::SetNodeKind(moduleB, NodeKindCeilingModule);

    const std::string text = Export(AllModels());

    const std::string shared = PbdPathOfNode(Folder(), *first, 0);
    EXPECT_EQ(PbdPathOfNode(Folder(), *second, 1), shared);
    const std::string own = PbdPathOfNode(Folder(), *turned, 2);
    const std::string flip = PbdPathOfNode(Folder(), *mirrored, 3);
    EXPECT_TRUE(shared.starts_with(Folder() + "/render/meshs/chair_")) << shared;
    EXPECT_TRUE(own.ends_with("2.pbd") && own != shared) << own;
    EXPECT_TRUE(flip.ends_with("_flip.pbd") && flip != shared) << flip;
    for (const std::string& path : {shared, own, flip})
        EXPECT_TRUE(platform::fs::Exists(path)) << path;

    const std::string expected = "global_settings{\n  assumed_gamma 2.2\n  max_trace_level 12\n  }\n"
                                 "camera {\n  location <0,1,-5>\n  up y\n  right x*image_width/image_height\n  sky <0,1,0>\n"
                                 "  angle degrees(2*atan(max(0.968723,0.726543*image_width/image_height)))\n  look_at <0,1,0>\n}\n"
                                 "\n//--------OBJECTS-----------\n"
        + Chair(model, shared, "1,0,0") + Chair(model, shared, "2,0,0") + Chair(model, own, "3,0,0")
        + Chair(model, flip, "4,0,0") + "\n//吊顶模块1\n#declare VombObj=\n"
        + writePovMesh2(controller.session.document, *moduleA, 0)
        + "\nobject{VombObj\n  " + kPlainTexture + "\nscale <1,1,1>\nrotate <0,0,0>\ntranslate <0,3,0>\n}\n"
        + "\n//吊顶模块2\nobject{VombObj\n  " + kPlainTexture
        + "\nscale <1,1,1>\nrotate <0,0,0>\ntranslate <1,3,0>\n}\n";
    EXPECT_EQ(text, expected);
}

TEST_F(PovSceneExportTest, RadiosityAndLightsInTheGlobalPart)
{
    quvavr::IrrPtr<irr::scene::ILightSceneNode> lamp(Scene().addLightSceneNode(nullptr, {0, 2, 0}));
    lamp->grab();
    lamp->updateAbsolutePosition();
    controller.session.document.lights.push_back(SceneLight{std::move(lamp), "灯1", {}});
    const std::string text = Export({}, {"0", "1", "radiosity{count 35}"});
    EXPECT_TRUE(text.starts_with("global_settings{\n  assumed_gamma 2.2\n  max_trace_level 12\n  "
                                 "radiosity{count 35}\n}\n")) << text;
    EXPECT_TRUE(text.ends_with("//--------OBJECTS-----------\nlight_source{ <0,2,0>,rgb <0.5,0.5,0.5> \n  "
                               "fade_distance 100 \n  fade_power 1 \n  }\n\n")) << text;
}

TEST_F(PovSceneExportTest, CeilingClosesTheRoomSeenFromInsideNotFromAbove)
{
    // A room's ceiling 3 high, as the room builder leaves it: a flat face seen from below.
    quvavr::MeshNode* ceiling = Listed(AddFan({{{0, 3, 0}, {4, 3, 0}, {4, 3, 4}, {0, 3, 4}}}, "顶面"));
    quvavr::SetNodeKind(ceiling, NodeKindCeiling);
    controller.session.document.structureList.push_back(ceiling);
    const auto seen = [this](irr::core::vector3df eye, irr::core::vector3df target) {
        camera->setPosition(eye);
        camera->setTarget(target);
        camera->updateAbsolutePosition();
        return Export(AllModels()).find("\n//顶面\nobject{\nmesh{") != std::string::npos;
    };
    EXPECT_TRUE(seen({2, 1.5f, 0.5f}, {2, 1.5f, 3.5f})) << "eye level";
    EXPECT_TRUE(seen({2, 1.5f, 0.5f}, {2, 2.5f, 3.5f})) << "looking up";
    EXPECT_FALSE(seen({2, 9, -6}, {2, 0, 2})) << "from above";
}

// A wardrobe realised by the command that renders has not been drawn yet: its boards are
// written where they stand now, each with its own material, as are the other parts.
TEST_F(PovSceneExportTest, WardrobeBoardsWhereTheyStandWithTheirMaterials)
{
    quvavr::MeshNode* side = Listed(AddQuad("左侧板"));
    quvavr::SetNodeKind(side, NodeKindCabinetBoard);
    side->Materials()[0].DiffuseColor = irr::video::SColor(255, 102, 51, 0);
    quvavr::MeshNode* bar = Listed(AddQuad("上横框"));
    quvavr::SetNodeKind(bar, NodeKindCabinetBar);
    side->setPosition({20, 0, 30});
    bar->setPosition({20, 2, 30});
    camera->setPosition({21, 1, 25});
    camera->setTarget({21, 1, 30});
    const std::string text = Export({{side, true}, {bar, true}});
    const std::size_t board = text.find("\n//左侧板\nunion{\nobject{\nmesh2 {\nvertex_vectors{\n  4,\n  <20,0,30>,\n  <21,0,30>,");
    ASSERT_NE(board, std::string::npos) << text;
    EXPECT_NE(text.find("color rgb <0.4,0.2,0>", board), std::string::npos);
    EXPECT_NE(text.find("translate <20,2,30>\n}\n", board), std::string::npos) << text;
    EXPECT_NE(text.find("location <21,1,25>"), std::string::npos) << "the camera as it stands now";
}

// The picture is lit by the view's lights and no other: a flat with a window, its sky light
// switched off by a lamp, gets no light from the sky the view does not show; a lamp switched off
// or on a hidden model lights nothing.
TEST_F(PovSceneExportTest, OnlyTheViewsLightsLightThePicture)
{
    quvavr::SetNodeKind(Listed(AddQuad("/lib/推拉窗.3ds"), {0, 1, 3}), NodeKindOpening);
    quvavr::MeshNode* hiddenLamp = Listed(AddQuad("/lib/台灯.3ds"), {3, 0, 0});
    hiddenLamp->setVisible(false);
    const auto light = [this](std::string name, irr::core::vector3df at, SLight record, irr::scene::ISceneNode* parent = nullptr) {
        quvavr::IrrPtr<irr::scene::ILightSceneNode> node(Scene().addLightSceneNode(parent, at));
        node->grab();
        node->updateAbsolutePosition();
        controller.session.document.lights.push_back(SceneLight{std::move(node), std::move(name), record});
    };
    SLight sky;
    sky.Type = 3;
    sky.Radius = 12;
    sky.Off = 1;
    light("主光源", {0, 20, 0}, sky);
    SLight lamp;
    lamp.Radius = 12;
    lamp.CastShadows = 0;
    light("吊灯", {0, 2, 0}, lamp);
    SLight off = lamp;
    off.Off = 1;
    light("落地灯", {1, 2, 0}, off);
    light("台灯", {0, 1, 0}, lamp, hiddenLamp);
    const std::string text = Export({});
    EXPECT_EQ(text.find("parallel"), std::string::npos) << text;
    EXPECT_EQ(text.find("// daylight"), std::string::npos) << text;
    const std::size_t first = text.find("light_source{");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("light_source{", first + 1), std::string::npos) << "one lamp lights the view: " << text;
    EXPECT_NE(text.find("light_source{ <0,2,0>,"), std::string::npos) << text;
}

// Behind the scene the render shows what the view draws there, and no ground of its own (the
// view's ground is its sky picture's lower half). The overview's camera keeps the engine's
// parallel mark after the plan view, so the engine stretches the sky picture over the whole
// frame: a steep bird's-eye shows sky over the upper half, through the windows too. A camera
// without the mark sees the sky box round it; the plan seen straight down shows no sky, only the
// view's clear colour, as does a sky whose picture is gone.
TEST_F(PovSceneExportTest, BehindTheSceneWhatTheViewDraws)
{
    quvavr::MeshNode* floor = Listed(AddFan({{{0, -0.5f, 0}, {4, -0.5f, 0}, {4, -0.5f, 4}}}, "地面"));
    QImage day(8, 8, QImage::Format_RGB32);
    day.fill(QColor(90, 140, 210));
    const std::string sky = (std::filesystem::path(Folder()) / "maps" / "day.png").string();
    std::filesystem::create_directories(std::filesystem::path(sky).parent_path());
    ASSERT_TRUE(day.save(QString::fromStdString(sky)));
    irr::video::ITexture* picture = Scene().getVideoDriver()->addTexture({8, 8}, sky.c_str());
    irr::video::ITexture* gone = Scene().getVideoDriver()->addTexture({8, 8}, (sky + "2").c_str());
    controller.session.document.topCamera = Scene().addCameraSceneNode(nullptr, {0, 30, 0}, {0, 0, 0});

    enum class Shows { SkyRound, SkyOverFrame, Colour };
    const struct {
        const char* view;
        irr::core::vector3df eye, target;
        bool top;             // the overview's camera, marked parallel by the plan view
        bool pictureOnDisk;
        Shows shows;
    } cases[] = {
        {"steep bird's-eye through the overview's camera", {0, 30, -12}, {0, 0, 0}, true, true, Shows::SkyOverFrame},
        {"eye level", {0, 1, -5}, {0, 1, 0}, false, true, Shows::SkyRound},
        {"steep bird's-eye through a perspective camera", {0, 30, -12}, {0, 0, 0}, false, true, Shows::SkyRound},
        {"plan seen straight down", {0, 30, 0}, {0, 0, 0}, true, true, Shows::Colour},
        {"sky picture gone", {0, 1, -5}, {0, 1, 0}, false, false, Shows::Colour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        irr::scene::ICameraSceneNode* view = c.top ? controller.session.document.topCamera : camera;
        view->setPosition(c.eye);
        view->setTarget(c.target);
        view->setUpVector(c.eye.X == c.target.X && c.eye.Z == c.target.Z ? irr::core::vector3df(0, 0, -1)
                                                                         : irr::core::vector3df(0, 1, 0));
        if (c.top) {
            view->setProjectionMatrix(OrthographicProjection(100, 75, 0.0005f), true);
            if (!LooksStraightDown(*view))
                view->setFOV(view->getFOV());  // as the bird's-eye view command leaves it
        }
        Scene().setActiveCamera(view);
        irr::video::ITexture* shown = c.pictureOnDisk ? picture : gone;
        irr::scene::ISceneNode* box = Scene().addSkyBoxSceneNode(shown, shown, shown, shown, shown, shown);
        controller.session.document.skyBox = box;
        PovExportScene scene{controller.session.document, Scene(), Folder(), 0x336699};
        const std::vector<PovExportNode> nodes{{floor, false}};
        const std::string text = PovSceneText(scene, {"0", "0", ""}, nodes);
        box->remove();
        controller.session.document.skyBox = nullptr;

        EXPECT_EQ(text.find("plane{"), std::string::npos) << "a ground the view does not have: " << text;
        const bool cube = text.find("mesh2 {\nvertex_vectors{\n  24,") != std::string::npos;
        const bool frame = text.find("polygon{5, <0,0>,<1,0>,<1,1>,<0,1>,<0,0>") != std::string::npos;
        const bool skyPicture = text.find("image_map{png \"" + sky + "\" interpolate 2}") != std::string::npos;
        const bool colour = text.find("pigment{color rgb <0.2,0.4,0.6>}") != std::string::npos;
        EXPECT_EQ(cube, c.shows == Shows::SkyRound) << text;
        EXPECT_EQ(frame, c.shows != Shows::SkyRound) << text;
        EXPECT_EQ(skyPicture, c.shows != Shows::Colour) << text;
        EXPECT_EQ(colour, c.shows == Shows::Colour) << text;
    }
    Scene().setActiveCamera(camera);

    // Black is the ray tracer's own background: nothing is written for it.
    PovExportScene black{controller.session.document, Scene(), Folder()};
    const std::vector<PovExportNode> nodes{{floor, false}};
    EXPECT_EQ(PovSceneText(black, {"0", "0", ""}, nodes).find("polygon{"), std::string::npos);
}

// Texts that must stay sound: no empty objects, distinct baked-mesh files, no "nan".
TEST_F(PovSceneExportTest, StaysSoundOnDegenerateInput)
{
    // Built geometry without faces: no empty mesh2 and no empty union.
    quvavr::MeshNode* bare = Listed(AddFan({{{0, 0, 0}, {1, 0, 0}}}, "walltop"));
    EXPECT_EQ(Export({{bare, true}}).substr(Export({}).size()), "\n//walltop\n");

    // Baked-mesh files: keyed by the whole model path and every texture transform.
    const struct {
        const char* name;
        float offsetU;
        int flip;
    } cases[] = {
        {"/lib/a/chair.3ds", 0, 0},     // the reference
        {"/lib/b/chair.3ds", 0, 0},     // another model of the same base name
        {"/lib/A/chair.3ds", 0, 0},     // in a folder that differs only in case
        {"/lib/a/chair.3ds", 0.5f, 0},  // the same model with an offset texture
        {"/lib/a/chair.3ds", 0, 1},     // mirrored
        {"", 0, 0},                     // nameless
    };
    std::vector<std::string> paths;
    for (const auto& c : cases) {
        quvavr::MeshNode* node = AddQuad(c.name);
        node->Materials()[0].TextureOffsetU = c.offsetU;
        quvavr::SetNodeFlip(node, c.flip);
        paths.push_back(PbdPathOfNode(Folder(), *node, 7));
        EXPECT_EQ(paths.back(), PbdPathOfNode(Folder(), *node, 7));
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = i + 1; j < paths.size(); ++j)
            EXPECT_NE(paths[i], paths[j]) << i << " " << j;
    quvavr::MeshNode* nameless = AddQuad();
    EXPECT_NE(PbdPathOfNode(Folder(), *nameless, 8), PbdPathOfNode(Folder(), *nameless, 9));

    // A non-number in a mesh reaches the text as -1.0 / 1.0, never as "nan".
    quvavr::MeshNode* broken = AddTriangle("broken");
    static_cast<irr::scene::SMeshBuffer*>(broken->getMesh()->getMeshBuffer(0))->Vertices[1].Pos.Y = std::nanf("");
    const std::string mesh = writePovMesh2(controller.session.document, *broken, 0);
    EXPECT_EQ(mesh.find("nan"), std::string::npos);
    EXPECT_NE(mesh.find("<1,1.0,0>"), std::string::npos) << mesh;
}

// The sky is written from its picture alone: no model file is needed for it and nothing joins
// the scene on the way.
TEST_F(PovSceneExportTest, SkyNeedsNoModelAndLeavesTheSceneAsItWas)
{
    quvavr::MeshNode* chair = Listed(AddQuad("/lib/chair.3ds"));
    const std::string sky = program.WriteBytes("\\maps\\sky.jpeg", "picture").string();
    irr::video::ITexture* picture = Scene().getVideoDriver()->addTexture({4, 4}, sky.c_str());
    irr::scene::ISceneNode* box = Scene().addSkyBoxSceneNode(picture, picture, picture, picture, picture, picture);
    controller.session.document.skyBox = box;
    const std::size_t children = Scene().getRootSceneNode()->getChildren().size();

    const std::string text = Export({{chair, false}});
    EXPECT_NE(text.find("texture{\nuv_mapping pigment{image_map{ \"" + sky + "\" interpolate 2}}\n"
                        "finish{ambient 1 diffuse 0}}\n  no_shadow\n  no_radiosity\nscale "),
              std::string::npos)
        << text;
    EXPECT_EQ(controller.session.document.nodeList.size(), 1u);
    EXPECT_EQ(Scene().getRootSceneNode()->getChildren().size(), children);
}

}  // namespace
}  // namespace lib3d::test
