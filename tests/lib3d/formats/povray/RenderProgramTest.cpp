// The render program on a small room written by the scene export: POV-Ray really runs.
#include "lib3d/formats/PovSceneExport.h"
#include "lib3d/commands/view/RenderRequest.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/process/Process.h"
#include "platform/raytracer/RenderControl.h"
#include "tests/support/ControllerScene.h"
#include "tests/support/TempProgramFolder.h"
#include "quvavr/EngineDevice.h"

#include <QColor>
#include <QImage>

#include <IImage.h>
#include <ISceneCollisionManager.h>
#include <ILightSceneNode.h>
#include <IVideoDriver.h>
#include <SIrrCreationParameters.h>
#include <irrlicht.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace lib3d::test {
namespace {

class RenderProgramTest : public ControllerScene {
protected:
    void SetUp() override
    {
        ControllerScene::SetUp();
        render = program.Path() / "render";
        std::filesystem::create_directories(render);
        std::filesystem::copy_file(RENDER_PATH, render / "render");
        Scene().addCameraSceneNode(nullptr, {0, 1.5f, -4}, {0, 1, 0});
    }

    // A flat rectangle of one colour, made from four corners (first triangle facing -z or up).
    quvavr::MeshNode* AddPanel(std::string_view name, std::array<irr::core::vector3df, 4> corners,
                               irr::video::SColor colour)
    {
        const irr::core::vector3df normal =
            (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]).normalize();
        const auto mesh = quvavr::test::MakeQuadMesh(corners, normal, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get());
        node->setName(std::string(name).c_str());
        node->Materials()[0].DiffuseColor = colour;
        node->updateAbsolutePosition();
        controller.session.document.nodeList.push_back(node);
        return node;
    }

    platform::process::RunResult Render(std::string_view radioData)
    {
        return RenderWith("Radiosity=1&Count=20&RadioData=" + std::string(radioData), "+W64", "+H48");
    }

    platform::process::RunResult RenderWith(const std::string& request, const char* width, const char* height)
    {
        PovExportSettings settings{"0", "1", RadiosityBlock(request)};
        PovExportScene scene{controller.session.document, Scene(), program.Path().string()};
        EXPECT_TRUE(ExportPovScene(scene, settings, nodes));
        return platform::process::RunAndWait(
            (render / "render").string(),
            {"-D", width, height, "+A0.3", platform::raytracer::SceneArgument((render / "render.qvr").string())},
            render.string(), std::chrono::seconds(120));
    }

    // A closed 6 x 8 x 3 room: a dark wood floor, a white ceiling and four white walls, all built,
    // each glowing at a third of its colour as the room builder's colours do.
    void AddClosedRoom()
    {
        nodes = {
            {AddPanel("地板", {{{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}}, wood), true},
            {AddPanel("顶", {{{x0, top, z0}, {x1, top, z0}, {x1, top, z1}, {x0, top, z1}}}, paint), true},
            {AddPanel("墙1", {{{x0, 0, z1}, {x0, top, z1}, {x1, top, z1}, {x1, 0, z1}}}, paint), true},
            {AddPanel("墙2", {{{x1, 0, z0}, {x1, top, z0}, {x0, top, z0}, {x0, 0, z0}}}, paint), true},
            {AddPanel("墙3", {{{x0, 0, z0}, {x0, top, z0}, {x0, top, z1}, {x0, 0, z1}}}, paint), true},
            {AddPanel("墙4", {{{x1, 0, z1}, {x1, top, z1}, {x1, top, z0}, {x1, 0, z0}}}, paint), true},
        };
        for (const PovExportNode& node : nodes) {
            quvavr::SMaterial& material = static_cast<quvavr::MeshNode*>(node.node)->Materials()[0];
            const irr::video::SColor c = material.DiffuseColor;
            material.AmbientColor.set(255, c.getRed() / 4, c.getGreen() / 4, c.getBlue() / 4);
            material.EmissiveColor.set(255, c.getRed() / 3, c.getGreen() / 3, c.getBlue() / 3);
        }
    }

    void AddLight(std::string name, irr::core::vector3df at, const SLight& record)
    {
        quvavr::IrrPtr<irr::scene::ILightSceneNode> node(Scene().addLightSceneNode(nullptr, at));
        node->grab();
        ShowLightOnNode(*node, record);
        node->updateAbsolutePosition();
        controller.session.document.lights.push_back(SceneLight{std::move(node), std::move(name), record});
    }

    struct Picture {
        QImage image;
        // The mean colour of a block of the picture.
        std::array<double, 3> Mean(int left, int topRow, int width, int height) const
        {
            double red = 0, green = 0, blue = 0;
            for (int y = topRow; y < topRow + height; ++y) {
                for (int x = left; x < left + width; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    red += c.red(), green += c.green(), blue += c.blue();
                }
            }
            const double n = width * height;
            return {red / n, green / n, blue / n};
        }
    };

    // A 32 x 24 picture with the render dialog's settings as it opens, kept as an artifact. The
    // floor fills the bottom rows, the back wall the middle of the picture.
    Picture RenderDefault(const std::string& artifact)
    {
        const auto result = RenderWith(
            "Radiosity=1&Gamma=1.0&InterColor=3&Bleed=0.7&Count=32&Error=1.8&Near=5&RadioData=1", "+W32", "+H24");
        EXPECT_TRUE(result.Succeeded()) << "exit " << result.exitCode;
        QImage image(QString::fromStdString((render / "render.png").string()));
        if (image.size() != QSize(32, 24))
            return {};
        const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(artifacts);
        EXPECT_TRUE(image.save(QString::fromStdString((artifacts / artifact).string())));
        return {std::move(image)};
    }

    // The 3D view's own picture of the scene: the engine's software rasteriser drawing into
    // memory (a device without a window), with the view's fixed-function lighting, at the
    // render's size and from the same camera.
    void UseDrawnView()
    {
        irr::SIrrlichtCreationParameters parameters;
        parameters.DeviceType = irr::EIDT_CONSOLE;
        parameters.DriverType = irr::video::EDT_BURNINGSVIDEO;
        parameters.WindowSize = {32, 24};
        parameters.LoggingLevel = irr::ELL_NONE;
        quvavr::IrrPtr<irr::IrrlichtDevice> device(irr::createDeviceEx(parameters));
        ASSERT_TRUE(device && device->getVideoDriver());
        controller.SetDevice(std::make_unique<quvavr::EngineDevice>(std::move(device)));
        Scene().addCameraSceneNode(nullptr, {0, 1.5f, -4}, {0, 1, 0});
    }

    Picture DrawView(const std::string& artifact)
    {
        irr::video::IVideoDriver& driver = *Scene().getVideoDriver();
        driver.beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
        Scene().drawAll();
        // No endScene: the console device would print the frame as text.
        const quvavr::IrrPtr<irr::video::IImage> shot(driver.createScreenShot());
        if (!shot)
            return {};
        const irr::core::dimension2du size = shot->getDimension();
        QImage image(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
        for (irr::u32 y = 0; y < size.Height; ++y) {
            for (irr::u32 x = 0; x < size.Width; ++x) {
                const irr::video::SColor c = shot->getPixel(x, y);
                image.setPixel(static_cast<int>(x), static_cast<int>(y), qRgb(c.getRed(), c.getGreen(), c.getBlue()));
            }
        }
        const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(artifacts);
        EXPECT_TRUE(image.save(QString::fromStdString((artifacts / artifact).string())));
        return {std::move(image)};
    }

    static constexpr float x0 = -3, x1 = 3, z0 = -5, z1 = 3, top = 3;
    const irr::video::SColor wood{255, 80, 50, 30};
    const irr::video::SColor paint{255, 230, 230, 230};

    tests::support::TempProgramFolder program;
    std::filesystem::path render;
    std::vector<PovExportNode> nodes;
};

TEST_F(RenderProgramTest, RendersARoomWithABakedModelAndAChineseNamedPicture)
{
    // The room: a red floor and a green back wall, both written inline.
    quvavr::MeshNode* floor = AddPanel("地面", {{{-3, 0, -5}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -5}}}, {255, 200, 30, 30});
    controller.session.document.structureList.push_back(floor);
    quvavr::MeshNode* wall = AddPanel("墙面1", {{{-3, 0, 3}, {-3, 3, 3}, {3, 3, 3}, {3, 0, 3}}}, {255, 30, 200, 30});
    // A model through its baked-mesh file, with a blue picture whose file name is Chinese.
    quvavr::MeshNode* model = AddPanel("/lib/objects/画.3ds", {{{-0.5f, 0.5f, 1}, {-0.5f, 1.5f, 1}, {0.5f, 1.5f, 1}, {0.5f, 0.5f, 1}}},
                                       {255, 255, 255, 255});
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(QColor(30, 30, 220));
    const std::filesystem::path picture = program.Path() / "maps" / "蓝色木纹.png";
    std::filesystem::create_directories(picture.parent_path());
    ASSERT_TRUE(blue.save(QString::fromStdString(picture.string())));
    model->Materials()[0].Texture1 = Scene().getVideoDriver()->addTexture({8, 8}, picture.string().c_str());
    nodes = {{floor, false}, {wall, true}, {model, false}};

    quvavr::IrrPtr<irr::scene::ILightSceneNode> lamp(Scene().addLightSceneNode(nullptr, {0, 2.5f, -2}));
    lamp->grab();
    lamp->updateAbsolutePosition();
    controller.session.document.lights.push_back(SceneLight{std::move(lamp), "灯", {}});

    for (const char* radioData : {"1", "2"}) {
        const auto result = Render(radioData);
        ASSERT_TRUE(result.Succeeded()) << "RadioData " << radioData << ": exit " << result.exitCode;
        const QImage image(QString::fromStdString((render / "render.png").string()));
        ASSERT_EQ(image.size(), QSize(64, 48));
        int red = 0, green = 0, blue = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 2 * c.green() && c.red() > 2 * c.blue() && c.red() > 40;
                green += c.green() > 2 * c.red() && c.green() > 2 * c.blue() && c.green() > 40;
                blue += c.blue() > 2 * c.red() && c.blue() > 2 * c.green() && c.blue() > 40;
            }
        }
        EXPECT_GT(red, 50) << radioData;
        EXPECT_GT(green, 50) << radioData;
        EXPECT_GT(blue, 20) << radioData;
        const std::filesystem::path artifacts = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(artifacts);
        EXPECT_TRUE(image.save(QString::fromStdString((artifacts / ("render-room-" + std::string(radioData) + ".png")).string())));
    }
    EXPECT_TRUE(std::filesystem::exists(render / "render.rad"));
    EXPECT_TRUE(std::filesystem::is_symlink(render / "alias" / "a0.png"));
}

// A closed room of a flat lit as the design program lights one (the sky's parallel light from
// above, the fill light from below, a window), rendered with the render dialog's own settings:
// the dark wood floor stays dark wood and the white walls stay off pure white, as in the 3D view.
TEST_F(RenderProgramTest, DefaultRenderOfAFlatKeepsDarkWoodDark)
{
    AddClosedRoom();
    quvavr::SetNodeKind(AddPanel("/lib/推拉窗.3ds", {{{x0, 1, 0}, {x0, 2, 0}, {x0, 2, 1}, {x0, 1, 1}}}, paint),
                        NodeKindOpening);
    const auto parallel = [this](std::string name, irr::core::vector3df at, irr::core::vector3df direction, float grey) {
        SLight record;
        record.Type = 3;
        record.Radius = 12;
        record.CastShadows = 0;
        record.Direction = direction;
        record.DiffuseColor = irr::video::SColorf(grey, grey, grey, 1);
        AddLight(std::move(name), at, record);
    };
    parallel("主光源", {x1, 2 * top + 10, z1}, {1, -1, -1}, 128 / 255.0f);
    parallel("副光源", {0, -10, 0}, {-1, 1, 1}, 0.3f);

    const Picture picture = RenderDefault("render-dark-wood.png");
    ASSERT_FALSE(picture.image.isNull());
    const auto floor = picture.Mean(8, 20, 16, 4);
    const auto wall = picture.Mean(12, 8, 8, 4);
    // The 3D view shows a floor at about two thirds of its colour (a third from its self-light, the
    // rest from the sky's light); a light counted twice takes the render to the full colour and over.
    EXPECT_LT(floor[0], wood.getRed() * 0.85) << floor[0] << "," << floor[1] << "," << floor[2];
    EXPECT_GT(floor[0], wood.getRed() * 0.4) << "the floor is lit";
    EXPECT_GT(floor[0], floor[1]) << "the wood keeps its hue";
    EXPECT_GT(floor[1], floor[2]) << "the wood keeps its hue";
    EXPECT_LT(wall[1], 245) << "the wall is washed out to white";
    EXPECT_GT(wall[1], 90) << "the wall is lit";
}

// The same room lit only by its own lamps, as a flat is once a ceiling lamp switches the sky's
// lights off: the ray tracer's light falls off as the 3D view's, so the wood under the lamp stays
// dark wood. Twice the view's light turned it pale orange.
TEST_F(RenderProgramTest, DefaultRenderOfALampLitRoomKeepsDarkWoodDark)
{
    struct Lamp {
        const char* name;
        int type;
        irr::core::vector3df at;
        float radius;
        irr::video::SColorf colour;
    };
    const Lamp lamps[] = {
        // A ceiling lamp: a spot light a metre under the ceiling, shining down.
        {"吸顶灯", 2, {0, 2, -1}, 3, {1, 0.957f, 0.878f, 1}},
        // The room's own light over the middle of its floor.
        {"主光源", 1, {0, 1.5f, -1}, 2, {200 / 255.0f, 190 / 255.0f, 180 / 255.0f, 1}},
    };
    AddClosedRoom();
    for (const Lamp& lamp : lamps) {
        controller.session.document.lights.clear();
        SLight record;
        record.Type = lamp.type;
        record.Radius = lamp.radius;
        record.CastShadows = 0;
        record.Direction = {0, -1, 0};
        record.Theta = 0.5f;
        record.Phi = 0.75f * irr::core::PI;
        record.DiffuseColor = lamp.colour;
        AddLight(lamp.name, lamp.at, record);

        const Picture picture = RenderDefault(std::string("render-lamp-") + (lamp.type == 2 ? "spot" : "point") + ".png");
        ASSERT_FALSE(picture.image.isNull()) << lamp.name;
        const auto floor = picture.Mean(8, 20, 16, 4);
        const auto wall = picture.Mean(12, 8, 8, 4);
        // The view shows the wood at two thirds of its colour under the lamp (a third its self-light);
        // the ray tracer's light bounced off the white room makes up that third, and a little more
        // in a room closed all round.
        EXPECT_LT(floor[0], wood.getRed() * 1.15) << lamp.name << ": " << floor[0] << "," << floor[1] << "," << floor[2];
        EXPECT_GT(floor[0], wood.getRed() * 0.3) << lamp.name << ": the floor is lit";
        EXPECT_GT(floor[0], floor[1]) << lamp.name << ": the wood keeps its hue";
        EXPECT_GT(floor[1], floor[2]) << lamp.name << ": the wood keeps its hue";
        EXPECT_LT(wall[1], 245) << lamp.name << ": the wall is washed out to white";
        EXPECT_GT(wall[1], 60) << lamp.name << ": the wall is lit";
    }
}

// A room whose white walls glow at half their colour in the 3D view, as built walls do, lit by a
// dim lamp: the view shows the walls at about that glow and a dark box near black. The render
// keeps both within a small distance of the view instead of leaving the walls dark grey.
TEST_F(RenderProgramTest, DefaultRenderKeepsTheViewsSelfLitWallsAndDarkFurniture)
{
    AddClosedRoom();
    for (const PovExportNode& node : nodes) {
        quvavr::SMaterial& material = static_cast<quvavr::MeshNode*>(node.node)->Materials()[0];
        material.EmissiveColor = node.node->getName() == std::string("地板") ? irr::video::SColor(255, 20, 20, 20)
                                                                            : irr::video::SColor(255, 128, 128, 128);
    }
    // A dark box's face towards the camera, glowing at a third of its colour as coloured models do.
    const irr::video::SColor dark{255, 60, 50, 40};
    quvavr::MeshNode* box = AddPanel("/lib/柜.3ds", {{{-1, 0.3f, 0}, {-1, 1.3f, 0}, {1, 1.3f, 0}, {1, 0.3f, 0}}}, dark);
    box->Materials()[0].EmissiveColor = irr::video::SColor(255, 20, 17, 13);
    nodes.push_back({box, true});
    SLight record;
    record.Type = 1;
    record.Radius = 0.5f;
    record.CastShadows = 0;
    record.DiffuseColor = irr::video::SColorf(0.5f, 0.5f, 0.5f, 1);
    AddLight("主光源", {0, 2.5f, -3}, record);

    const Picture picture = RenderDefault("render-self-lit.png");
    ASSERT_FALSE(picture.image.isNull());
    const auto wall = picture.Mean(2, 2, 4, 4);
    const auto front = picture.Mean(13, 12, 6, 3);
    // The view: the glow and the lamp's little light (it is metres away from both).
    const auto near = [](const std::array<double, 3>& seen, std::array<double, 3> view, double distance) {
        double worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(seen[c] - view[c]));
        return worst <= distance;
    };
    EXPECT_TRUE(near(wall, {140, 140, 140}, 40)) << "wall " << wall[0] << "," << wall[1] << "," << wall[2];
    EXPECT_TRUE(near(front, {25, 21, 17}, 30)) << "box " << front[0] << "," << front[1] << "," << front[2];
}

// A room as the design program builds one (walls and a parquet floor glowing at a share of their
// colour, furniture of model files with no glow) with its lamps off: the render shows each
// surface at the colour the 3D view draws it from the same camera, within a stated distance.
// With the glow cut and the ray tracer's full bounce, the walls and the parquet came out lighter
// and the dark furniture grey.
TEST_F(RenderProgramTest, DefaultRenderShowsTheViewsColoursOfRoomAndFurniture)
{
    UseDrawnView();
    AddClosedRoom();
    const irr::video::SColor parquet{255, 150, 95, 50};
    for (const PovExportNode& node : nodes) {
        quvavr::SMaterial& material = static_cast<quvavr::MeshNode*>(node.node)->Materials()[0];
        const bool floor = node.node->getName() == std::string("地板");
        const irr::video::SColor colour = floor ? parquet : paint;
        const irr::u32 glow = floor ? 3 : 2;
        material.DiffuseColor = colour;
        material.AmbientColor.set(255, colour.getRed() / 4, colour.getGreen() / 4, colour.getBlue() / 4);
        material.EmissiveColor.set(255, colour.getRed() / glow, colour.getGreen() / glow, colour.getBlue() / glow);
    }
    // Model files keep their own colour as the ambient one and no glow.
    const auto model = [this](std::string_view name, std::array<irr::core::vector3df, 4> corners, irr::video::SColor colour) {
        quvavr::MeshNode* node = AddPanel(name, corners, colour);
        node->Materials()[0].AmbientColor = colour;
        node->Materials()[0].EmissiveColor = irr::video::SColor(255, 0, 0, 0);
        nodes.push_back({node, false});
    };
    const irr::video::SColor sofa{255, 45, 42, 40}, cabinet{255, 150, 150, 150};
    model("/lib/沙发.3ds", {{{-2.5f, 0.2f, 0}, {-2.5f, 0.9f, 0}, {-0.5f, 0.9f, 0}, {-0.5f, 0.2f, 0}}}, sofa);
    model("/lib/衣柜.3ds", {{{0.5f, 0, 1}, {0.5f, 2.2f, 1}, {2.5f, 2.2f, 1}, {2.5f, 0, 1}}}, cabinet);
    const Picture view = DrawView("view-colours.png");
    const Picture render = RenderDefault("render-colours.png");
    ASSERT_FALSE(view.image.isNull());
    ASSERT_FALSE(render.image.isNull());
    // The view shows each surface at its own glow; the ray tracer's bounce may add a little.
    const struct {
        const char* surface;
        int left, top, width, height;
    } surfaces[] = {
        {"wall", 2, 2, 4, 4}, {"floor", 8, 20, 16, 4}, {"dark sofa", 6, 12, 8, 2}, {"cabinet", 18, 8, 6, 4},
    };
    constexpr double distance = 25;
    for (const auto& s : surfaces) {
        const auto seen = view.Mean(s.left, s.top, s.width, s.height);
        const auto shown = render.Mean(s.left, s.top, s.width, s.height);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[c], seen[c], distance) << s.surface << " channel " << c << ": view " << seen[0] << ","
                                                     << seen[1] << "," << seen[2] << ", render " << shown[0] << ","
                                                     << shown[1] << "," << shown[2];
    }
}

// A lamp on in the room: a pendant's light, faded within a quarter of the room's height as a
// flat's main light is, over a rug and behind a sofa, and a floor lamp's downward spot in a
// corner. The 3D view lights the sofa's front (turned away from the bulb) by the lamp's ambient
// colour, 0.5 x 160 / (1 + d / radius) = 22 in red; the render showed it black. Nothing in the
// picture saturates and the floor round the floor lamp keeps near the floor away from it.
TEST_F(RenderProgramTest, DefaultRenderOfLampsKeepsTheViewsAmbientAndNoGlare)
{
    AddClosedRoom();
    const auto model = [this](std::string_view name, std::array<irr::core::vector3df, 4> corners, irr::video::SColor colour) {
        quvavr::MeshNode* node = AddPanel(name, corners, colour);
        node->Materials()[0].AmbientColor = colour;
        node->Materials()[0].EmissiveColor = irr::video::SColor(255, 0, 0, 0);
        nodes.push_back({node, false});
    };
    const irr::video::SColor sofa{255, 160, 140, 110};
    model("/lib/沙发.3ds", {{{-2.5f, 0.2f, 0}, {-2.5f, 0.9f, 0}, {-0.5f, 0.9f, 0}, {-0.5f, 0.2f, 0}}}, sofa);
    const auto lamp = [this](std::string name, irr::core::vector3df at, int type, float radius, float phi) {
        SLight record;
        record.Type = type;
        record.Radius = radius;
        record.Phi = phi;
        record.CastShadows = 0;
        record.Direction = {0, -1, 0};
        record.DiffuseColor = irr::video::SColorf(1, 0.894f, 0.745f, 1);
        record.SpecularColor = record.DiffuseColor;
        record.AmbientColor = irr::video::SColorf(0.5f, 0.447f, 0.372f, 1);
        AddLight(std::move(name), at, record);
    };
    lamp("大吊灯", {0, 1.6f, 0.5f}, 1, 0.75f, 0);
    const Picture pendant = RenderDefault("render-pendant.png");
    ASSERT_FALSE(pendant.image.isNull());
    const auto front = pendant.Mean(6, 12, 8, 2);
    // The sofa is 1.9 from the pendant: the view's 22, and some light bounced off the white room.
    EXPECT_GT(front[0], 22) << "sofa " << front[0] << "," << front[1] << "," << front[2];
    EXPECT_LT(front[0], 22 + 40) << "sofa " << front[0] << "," << front[1] << "," << front[2];
    EXPECT_GT(front[0], front[2]) << "the sofa keeps its hue";

    lamp("落地灯", {2.6f, 1.7f, -4.6f}, 2, 0.5f, 0.75f * irr::core::PI);
    const Picture picture = RenderDefault("render-lamps.png");
    ASSERT_FALSE(picture.image.isNull());
    for (int y = 0; y + 4 <= 24; y += 4) {
        for (int x = 0; x + 4 <= 32; x += 4) {
            const auto block = picture.Mean(x, y, 4, 4);
            EXPECT_LT(std::min({block[0], block[1], block[2]}), 250) << "a white patch at " << x << "," << y;
        }
    }
    const auto nearLamp = picture.Mean(24, 20, 8, 4);
    const auto awayFromLamp = picture.Mean(0, 20, 8, 4);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(nearLamp[c], awayFromLamp[c], 40) << "floor channel " << c;
}

// A steep bird's-eye of a wall with a window over nothing, as the 3D view draws it (the engine's
// software rasteriser) and as the render shows it: wherever the view shows its sky picture,
// beside the wall and through the window, the render shows the same colour within a stated
// distance. The overview's camera keeps the engine's parallel mark after the plan view, so the
// view stretches the picture over the frame, sky above its middle; a perspective camera sees the
// sky box round it, whose bottom face shows the whole picture. The render had stood the wall on a
// plane of the ground's colour that filled every view downwards, through the window too.
TEST_F(RenderProgramTest, SteepBirdsEyeShowsTheViewsSkyAndGround)
{
    UseDrawnView();
    QImage day(64, 64, QImage::Format_RGB32);
    day.fill(QColor(90, 140, 210));
    for (int y = 32; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            day.setPixelColor(x, y, QColor(120, 150, 60));
    const std::filesystem::path sky = program.Path() / "media" / "daytime.png";
    std::filesystem::create_directories(sky.parent_path());
    ASSERT_TRUE(day.save(QString::fromStdString(sky.string())));
    irr::video::ITexture* picture = Scene().getVideoDriver()->getTexture(sky.string().c_str());
    ASSERT_NE(picture, nullptr);
    controller.session.document.skyBox = Scene().addSkyBoxSceneNode(picture, picture, picture, picture, picture, picture);

    // The wall across the view at z 3.4, 24 wide and 8 high, with a window 6 by 5 in its middle.
    const irr::video::SColor red{255, 200, 40, 40};
    constexpr float z = 3.4f;
    const auto panel = [&](float left, float right, float bottom, float top) {
        quvavr::MeshNode* node = AddPanel("墙", {{{left, bottom, z}, {left, top, z}, {right, top, z}, {right, bottom, z}}}, red);
        node->Materials()[0].EmissiveColor = red;
        nodes.push_back({node, true});
    };
    panel(-12, -3, 0, 8);
    panel(3, 12, 0, 8);
    panel(-3, 3, 0, 2);
    panel(-3, 3, 7, 8);
    const irr::core::vector3df window(0, 4.5f, z);

    irr::scene::ICameraSceneNode* camera = Scene().getActiveCamera();
    ASSERT_NE(camera, nullptr);
    const struct {
        const char* name;
        bool marked;
    } views[] = {{"overview", true}, {"perspective", false}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        camera->setPosition({0, 10, -4});
        camera->setTarget({0, 0, 2});
        camera->setProjectionMatrix(OrthographicProjection(100, 75, 0.0005f), v.marked);
        camera->setFOV(camera->getFOV());  // a perspective projection, the mark as it was
        camera->updateAbsolutePosition();
        const Picture view = DrawView(std::string("view-birds-eye-") + v.name + ".png");
        const Picture render = RenderDefault(std::string("render-birds-eye-") + v.name + ".png");
        ASSERT_FALSE(view.image.isNull());
        ASSERT_FALSE(render.image.isNull());

        const auto near = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
            return std::abs(a[0] - b[0]) <= 30 && std::abs(a[1] - b[1]) <= 30 && std::abs(a[2] - b[2]) <= 30;
        };
        const auto text = [](const std::array<double, 3>& c) {
            return std::to_string(static_cast<int>(c[0])) + "," + std::to_string(static_cast<int>(c[1])) + ","
                + std::to_string(static_cast<int>(c[2]));
        };
        // Through the window.
        const irr::core::position2di at =
            Scene().getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(window, camera);
        ASSERT_TRUE(at.X >= 1 && at.X < 31 && at.Y >= 1 && at.Y < 23) << at.X << "," << at.Y;
        const auto seen = view.Mean(at.X - 1, at.Y - 1, 2, 2);
        const auto shown = render.Mean(at.X - 1, at.Y - 1, 2, 2);
        EXPECT_LT(seen[0], 160) << "the view shows its sky picture through the window: " << text(seen);
        EXPECT_TRUE(near(shown, seen)) << "window: view " << text(seen) << ", render " << text(shown);

        // Beside the wall: every block of 4 x 4 pixels where the view shows one colour of its
        // picture, a pixel round it included (an edge may fall a pixel apart).
        int compared = 0;
        for (int y = 0; y + 4 <= 24; y += 4) {
            for (int x = 0; x + 4 <= 32; x += 4) {
                bool plain = true;
                const QColor first = view.image.pixelColor(x, y);
                for (int j = std::max(y - 1, 0); j < std::min(y + 5, 24); ++j)
                    for (int i = std::max(x - 1, 0); i < std::min(x + 5, 32); ++i) {
                        const QColor c = view.image.pixelColor(i, j);
                        plain = plain && c.red() < c.green() + 40 && std::abs(c.red() - first.red()) < 12
                                && std::abs(c.green() - first.green()) < 12 && std::abs(c.blue() - first.blue()) < 12;
                    }
                if (!plain)
                    continue;
                ++compared;
                const auto block = view.Mean(x, y, 4, 4);
                const auto rendered = render.Mean(x, y, 4, 4);
                EXPECT_TRUE(near(rendered, block))
                    << "block " << x << "," << y << ": view " << text(block) << ", render " << text(rendered);
            }
        }
        EXPECT_GT(compared, 8) << "the view shows its sky picture round the wall";
    }
}

}  // namespace
}  // namespace lib3d::test
