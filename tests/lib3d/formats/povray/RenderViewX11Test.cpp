// The render against the 3D view's own frame (OpenGL on the X server) from the same camera: a
// two-room flat lit by the palette's lamps shows each part of the picture near the colour the
// view gives it, from inside a room and from a steep bird's-eye, where the house stands on the
// sky box's ground.
#include "lib3d/commands/view/RenderRequest.h"
#include "lib3d/formats/PovSceneExport.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "platform/process/Process.h"
#include "platform/raytracer/RenderControl.h"
#include "tests/lib3d/frame/viewer/X11ViewFixture.h"
#include "tests/support/Artifact.h"
#include "tools/mkmedia/MediaModels.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <SMesh.h>
#include <SMeshBuffer.h>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace lib3d::test {
namespace {

using V = irr::core::vector3df;

class RenderViewX11 : public X11ViewFixture {
protected:
    static constexpr float Height = 28;  // the rooms' height, 2800 mm
    static constexpr int Cells = 12;     // a face's grid
    static constexpr QSize RenderSize{100, 75};

    void SetUp() override
    {
        X11ViewFixture::SetUp();
        if (IsSkipped())
            return;
        render = folder.Path() / "render";
        std::filesystem::create_directories(render);
        std::filesystem::copy_file(RENDER_PATH, render / "render");
    }

    // The corners turned so that the face's front is towards `towards` (or away from it).
    static std::array<V, 4> Facing(std::array<V, 4> c, V towards, bool away = false)
    {
        const bool front = (c[1] - c[0]).crossProduct(c[2] - c[0]).dotProduct(towards - c[0]) >= 0;
        if (front == away)
            std::swap(c[1], c[3]);
        return c;
    }

    // A face over four corners in Cells x Cells quads, glowing at 1 / glow of its colour with a
    // quarter as its ambient colour, as the room builder's faces do; with glow 0 a model's face,
    // its own colour its ambient one.
    quvavr::MeshNode* AddFace(std::string_view name, std::array<V, 4> c, irr::video::SColor colour, irr::u32 glow,
                              int kind = NodeKindModel)
    {
        const V normal = (c[1] - c[0]).crossProduct(c[2] - c[0]).normalize();
        quvavr::IrrPtr<irr::scene::SMeshBuffer> buffer(new irr::scene::SMeshBuffer);
        for (int j = 0; j <= Cells; ++j) {
            for (int i = 0; i <= Cells; ++i) {
                const float u = static_cast<float>(i) / Cells, v = static_cast<float>(j) / Cells;
                const V at = c[0] * ((1 - u) * (1 - v)) + c[1] * ((1 - u) * v) + c[2] * (u * v) + c[3] * (u * (1 - v));
                buffer->Vertices.push_back(irr::video::S3DVertex(at, normal, 0xFFFFFFFF, {u, v}));
            }
        }
        const auto corner = [](int x, int y) { return static_cast<irr::u16>(y * (Cells + 1) + x); };
        for (int j = 0; j < Cells; ++j) {
            for (int i = 0; i < Cells; ++i) {
                for (const irr::u16 index : {corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i, j),
                                             corner(i + 1, j + 1), corner(i + 1, j)})
                    buffer->Indices.push_back(index);
            }
        }
        buffer->recalculateBoundingBox();
        quvavr::IrrPtr<irr::scene::SMesh> mesh(new irr::scene::SMesh);
        mesh->addMeshBuffer(buffer.get());
        mesh->recalculateBoundingBox();
        quvavr::MeshNode* node = quvavr::AddMeshNode(Scene(), mesh.get());
        node->setName(std::string(name).c_str());
        quvavr::SetNodeKind(node, kind);
        quvavr::SMaterial& material = node->Materials()[0];
        material.DiffuseColor = colour;
        if (glow > 0) {
            material.AmbientColor.set(255, colour.getRed() / 4, colour.getGreen() / 4, colour.getBlue() / 4);
            material.EmissiveColor.set(255, colour.getRed() / glow, colour.getGreen() / glow, colour.getBlue() / glow);
        } else {
            material.AmbientColor = colour;
            material.EmissiveColor = irr::video::SColor(255, 0, 0, 0);
        }
        node->updateAbsolutePosition();
        Controller().session.document.nodeList.push_back(node);
        nodes.push_back({node, true});
        return node;
    }

    // A box's four upright faces and its top, as a piece of furniture.
    void AddFurniture(std::string_view name, V lo, V hi, irr::video::SColor colour)
    {
        const V middle = (lo + hi) / 2;
        const std::array<V, 4> faces[] = {
            {V(lo.X, lo.Y, lo.Z), V(lo.X, hi.Y, lo.Z), V(hi.X, hi.Y, lo.Z), V(hi.X, lo.Y, lo.Z)},
            {V(lo.X, lo.Y, hi.Z), V(lo.X, hi.Y, hi.Z), V(hi.X, hi.Y, hi.Z), V(hi.X, lo.Y, hi.Z)},
            {V(lo.X, lo.Y, lo.Z), V(lo.X, hi.Y, lo.Z), V(lo.X, hi.Y, hi.Z), V(lo.X, lo.Y, hi.Z)},
            {V(hi.X, lo.Y, lo.Z), V(hi.X, hi.Y, lo.Z), V(hi.X, hi.Y, hi.Z), V(hi.X, lo.Y, hi.Z)},
            {V(lo.X, hi.Y, lo.Z), V(lo.X, hi.Y, hi.Z), V(hi.X, hi.Y, hi.Z), V(hi.X, hi.Y, lo.Z)},
        };
        for (const std::array<V, 4>& face : faces)
            AddFace(name, Facing(face, middle, true), colour, 0);
    }

    // A room's floor, ceiling and four walls facing in, over x0..x1 and z0..z1.
    void AddRoom(std::string_view name, float x0, float x1, float z0, float z1, irr::video::SColor floor)
    {
        const irr::video::SColor paint{255, 230, 228, 222};
        const V inside((x0 + x1) / 2, Height / 2, (z0 + z1) / 2);
        const auto in = [inside](const std::array<V, 4>& c) { return Facing(c, inside); };
        AddFace(name, in({V(x0, 0, z0), V(x0, 0, z1), V(x1, 0, z1), V(x1, 0, z0)}), floor, 3, NodeKindFloor);
        ceilings.push_back(AddFace("顶面", in({V(x0, Height, z0), V(x0, Height, z1), V(x1, Height, z1), V(x1, Height, z0)}),
                                   paint, 2, NodeKindCeiling));
        // Each wall's inner face, and its outer face a little behind it, as seen from outside.
        const float t = 0.3f;
        const std::array<V, 4> walls[] = {{V(x0, 0, z0), V(x0, Height, z0), V(x1, Height, z0), V(x1, 0, z0)},
                                          {V(x0, 0, z1), V(x0, Height, z1), V(x1, Height, z1), V(x1, 0, z1)},
                                          {V(x0, 0, z0), V(x0, Height, z0), V(x0, Height, z1), V(x0, 0, z1)},
                                          {V(x1, 0, z0), V(x1, Height, z0), V(x1, Height, z1), V(x1, 0, z1)}};
        for (const std::array<V, 4>& wall : walls) {
            AddFace("墙面", in(wall), paint, 2, NodeKindWall);
            std::array<V, 4> outer = wall;
            const V middle = (wall[0] + wall[2]) / 2;
            const V out = V(middle.X - inside.X, 0, middle.Z - inside.Z).normalize() * t;
            for (V& corner : outer)
                corner += out;
            AddFace("墙面", Facing(outer, inside, true), paint, 2, NodeKindWall);
        }
    }

    // A light as the palette's lamps carry one: the main light's colour (a downlight's preset one
    // dimmer), its ambient at half that.
    void AddLamp(std::string name, int type, V at, float radius, float phi = 0, bool off = false, float strength = 1)
    {
        SLight record;
        record.Type = type;
        record.Radius = radius;
        record.Phi = phi;
        record.Theta = 0.5f;
        record.Off = off ? 1 : 0;
        record.CastShadows = 0;
        record.Direction = type == 3 ? V(1, -1, -1) : V(0, -1, 0);
        record.DiffuseColor = irr::video::SColorf(strength * 200 / 255.0f, strength * 190 / 255.0f, strength * 180 / 255.0f, 1);
        record.SpecularColor = record.DiffuseColor;
        record.AmbientColor = irr::video::SColorf(strength * 100 / 255.0f, strength * 100 / 255.0f, strength * 100 / 255.0f, 1);
        quvavr::IrrPtr<irr::scene::ILightSceneNode> node(Scene().addLightSceneNode(nullptr, at));
        node->grab();
        ShowLightOnNode(*node, record);
        node->updateAbsolutePosition();
        Controller().session.document.lights.push_back(SceneLight{std::move(node), std::move(name), record});
    }

    // The living room (x 0..40) with a sofa, a wardrobe and a window, the bedroom (x 41..71)
    // with a bed; a pendant over each, a floor lamp and a table lamp in the bedroom and five
    // downlights along the living room's near wall: nine lights, one more than the view draws
    // with. The sky's lights are off, as a ceiling lamp leaves them; the sky box is the day's.
    void BuildLitFlat()
    {
        const irr::video::SColor parquet{255, 150, 95, 50};
        AddRoom("客厅", 0, 40, 0, 35, parquet);
        AddRoom("卧室", 41, 71, 0, 35, parquet);
        AddFace("/lib/推拉窗.3ds", Facing({V(12, 9, 0.2f), V(12, 24, 0.2f), V(28, 24, 0.2f), V(28, 9, 0.2f)}, V(20, 14, 20)),
                {255, 205, 205, 210}, 0, NodeKindOpening);
        AddFurniture("/lib/沙发.3ds", {5, 0, 2}, {25, 8.5f, 10}, {255, 45, 42, 40});
        AddFurniture("/lib/衣柜.3ds", {30, 0, 1}, {39, 22, 7}, {255, 150, 150, 150});
        AddFurniture("/lib/双人床.3ds", {46, 0, 5}, {66, 5, 25}, {255, 160, 60, 60});
        AddLamp("主光源", 3, {80, 60, 80}, 12, 0, true);
        AddLamp("副光源", 3, {0, -10, 0}, 12, 0, true);
        AddLamp("吊灯", 1, {20, 10, 17}, 12);
        AddLamp("吊灯", 1, {56, 10, 17}, 12);
        AddLamp("落地灯", 1, {68, 16, 32}, 5);
        AddLamp("台灯", 2, {44, 10, 30}, 5, 0.75f * irr::core::PI);
        for (int i = 0; i < 5; ++i)
            AddLamp("筒灯", 2, {4.0f + 8.0f * static_cast<float>(i), 27.5f, 30}, 15, 0.5f * irr::core::PI, false, 0.35f);
        const std::filesystem::path media = folder.Path() / "media";
        std::filesystem::create_directories(media);
        ASSERT_TRUE(mkmedia::WriteMediaFiles(media));
        // The day's sky picture as the sky box shows it on each face: sky above the middle, ground below.
        QImage day(64, 64, QImage::Format_RGB32);
        day.fill(QColor(90, 140, 210));
        for (int y = 32; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                day.setPixelColor(x, y, QColor(110, 130, 90));
        ASSERT_TRUE(day.save(QString::fromStdString((media / "daytime.jpg").string()), "JPG", 95));
        irr::video::ITexture* sky = Scene().getVideoDriver()->getTexture((media / "daytime.jpg").string().c_str());
        ASSERT_NE(sky, nullptr);
        Controller().session.document.skyBox = Scene().addSkyBoxSceneNode(sky, sky, sky, sky, sky, sky);
    }

    void LookFrom(V eye, V target)
    {
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, eye, target);
        camera->setAspectRatio(4.0f / 3.0f);
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
        for (quvavr::MeshNode* ceiling : ceilings)
            ceiling->setVisible(eye.Y < Height);
    }

    // The render with the render dialog's settings as it opens (without radiosity: `bounce`
    // false), at `size`; null when it failed.
    QImage Render(const std::string& artifact, QSize size = RenderSize, bool bounce = true)
    {
        const std::string request = "Radiosity=1&Gamma=1.0&InterColor=3&Bleed=0.7&Count=32&Error=1.8&Near=5&RadioData=1";
        PovExportSettings settings{"0", bounce ? "1" : "0", bounce ? RadiosityBlock(request) : std::string()};
        PovExportScene scene{Controller().session.document, Scene(), folder.Path().string()};
        EXPECT_TRUE(ExportPovScene(scene, settings, nodes));
        const std::string width = "+W" + std::to_string(size.width());
        const std::string height = "+H" + std::to_string(size.height());
        const auto result = platform::process::RunAndWait(
            (render / "render").string(),
            {"-D", width, height, "+A0.3", platform::raytracer::SceneArgument((render / "render.qvr").string())},
            render.string(), std::chrono::seconds(120));
        EXPECT_TRUE(result.Succeeded()) << "exit " << result.exitCode;
        QImage image(QString::fromStdString((render / "render.png").string()));
        if (image.size() != size)
            return {};
        EXPECT_TRUE(image.save(tests::support::Artifact(QString::fromStdString(artifact))));
        return image;
    }

    // The mean colour of a share of a picture (left, top, width, height as fractions).
    static std::array<double, 3> Mean(const QImage& picture, QRectF share)
    {
        const QRect area(static_cast<int>(share.left() * picture.width()), static_cast<int>(share.top() * picture.height()),
                         std::max(1, static_cast<int>(share.width() * picture.width())),
                         std::max(1, static_cast<int>(share.height() * picture.height())));
        double red = 0, green = 0, blue = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                red += c.red(), green += c.green(), blue += c.blue();
            }
        }
        const double n = static_cast<double>(area.width()) * area.height();
        return {red / n, green / n, blue / n};
    }

    // A box glowing in one pure colour, lit by nothing.
    void AddMarker(V lo, V hi, irr::video::SColor colour)
    {
        quvavr::MeshNode* node = AddLitBox(lo, hi, colour);
        node->Materials()[0].DiffuseColor = colour;
        node->updateAbsolutePosition();
        nodes.push_back({node, true});
    }

    // Where the picture shows the marker of channel c (0 red, 1 green, 2 blue), as shares of its
    // width and height; empty when it shows none.
    static QRectF MarkerShare(const QImage& picture, int c)
    {
        QRect found;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                const int channel[] = {qRed(p), qGreen(p), qBlue(p)};
                if (channel[c] > channel[(c + 1) % 3] + 60 && channel[c] > channel[(c + 2) % 3] + 60)
                    found |= QRect(x, y, 1, 1);
            }
        }
        return found.isEmpty() ? QRectF()
                               : QRectF(static_cast<double>(found.left()) / picture.width(),
                                        static_cast<double>(found.top()) / picture.height(),
                                        static_cast<double>(found.width()) / picture.width(),
                                        static_cast<double>(found.height()) / picture.height());
    }

    // A share of the view's frame where it lies in a picture of `picture`'s proportions that
    // holds the whole frame, centred: the view's width across a taller picture, or its height
    // down a wider one.
    static QRectF FittedShare(const QRectF& share, QSizeF view, QSizeF picture)
    {
        const double viewAspect = view.width() / view.height();
        const double pictureAspect = picture.width() / picture.height();
        const double across = std::min(1.0, viewAspect / pictureAspect);
        const double down = std::min(1.0, pictureAspect / viewAspect);
        return {0.5 + (share.left() - 0.5) * across, 0.5 + (share.top() - 0.5) * down, share.width() * across,
                share.height() * down};
    }

    std::filesystem::path render;
    std::vector<PovExportNode> nodes;
    std::vector<quvavr::MeshNode*> ceilings;
};

// From inside the living room, as 初始 stands a designer in a room, and from a steep bird's-eye
// that looks down on the house and the ground round it: each fifth of the picture within 25
// steps of the view's colour in every channel. The render had been brighter by up to 120: a
// sky light the view does not have, the spots lighting all round, and the rooms' glow bounced
// again at a quarter; and from above the house floated on the sky's blue.
TEST_F(RenderViewX11, ALitFlatRendersInTheViewsColours)
{
    BuildLitFlat();
    struct Shot {
        const char* name;
        V eye, target;
    };
    const Shot shots[] = {{"lit-flat-room", {20, 16, 33}, {20, 13, 0}}, {"lit-flat-above", {110, 75, 25}, {35, 0, 17}}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        LookFrom(shot.eye, shot.target);
        const QImage view = Grab();
        EXPECT_TRUE(view.save(tests::support::Artifact(QString::fromLatin1("view-%1.png").arg(shot.name))));
        const QImage shown = Render(std::string("render-") + shot.name + ".png");
        ASSERT_FALSE(shown.isNull());
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                const QRectF share(x / 5.0, y / 5.0, 0.2, 0.2);
                const auto seen = Mean(view, share);
                const auto rendered = Mean(shown, share);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(rendered[c], seen[c], 25)
                        << "fifth " << x << "," << y << " channel " << c << ": view " << seen[0] << "," << seen[1] << ","
                        << seen[2] << ", render " << rendered[0] << "," << rendered[1] << "," << rendered[2];
            }
        }
    }
}

// The render frames what the view shows from the same camera, whatever the picture's shape: the
// view's whole frame, centred, across a taller picture's width or down a wider picture's height.
// Three glowing boxes have their edges at the same places, within 3% of the picture: seen at eye
// level, from a bird's-eye (the horizon as level as the view's), and in the plan view looking
// straight down, whose parallel projection and turned "up" the render keeps. The render had kept
// the view's height at any shape, cutting a square picture's sides, and drawn the plan view in
// perspective.
TEST_F(RenderViewX11, TheRenderFramesWhatTheViewShows)
{
    AddMarker({-14, 0, -3}, {-8, 6, 3}, {255, 255, 0, 0});
    AddMarker({8, 8, 2}, {14, 14, 8}, {255, 0, 255, 0});
    AddMarker({-3, 0, 10}, {3, 3, 16}, {255, 0, 0, 255});
    const struct {
        const char* name;
        V eye, target, up;
        bool plan;
        QSize picture;
    } shots[] = {
        {"eye-level-square", {0, 6, -24}, {0, 6, 0}, {0, 1, 0}, false, {200, 200}},
        {"birds-eye-wide", {16, 26, -16}, {0, 3, 5}, {0, 1, 0}, false, {320, 120}},
        {"plan-tall", {0, 60, 0}, {0, 0, 0}, {0, 0, -1}, true, {160, 200}},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, shot.eye, shot.target);
        camera->setUpVector(shot.up);
        const QSize viewSize = panel->size();
        camera->setAspectRatio(static_cast<float>(viewSize.width()) / static_cast<float>(viewSize.height()));
        if (shot.plan)
            camera->setProjectionMatrix(OrthographicProjection(44, 44.0f * viewSize.height() / viewSize.width(), 0.0005f), true);
        Scene().setActiveCamera(camera);
        camera->updateAbsolutePosition();
        const QImage view = Grab();
        EXPECT_TRUE(view.save(tests::support::Artifact(QString::fromLatin1("frame-view-%1.png").arg(shot.name))));
        const QImage shown = Render(std::string("frame-render-") + shot.name + ".png", shot.picture, false);
        ASSERT_FALSE(shown.isNull());
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            const QRectF seen = MarkerShare(view, c);
            ASSERT_FALSE(seen.isEmpty()) << "the view does not show the marker";
            const QRectF expected = FittedShare(seen, view.size(), shown.size());
            const QRectF rendered = MarkerShare(shown, c);
            ASSERT_FALSE(rendered.isEmpty()) << "the render does not show the marker";
            EXPECT_NEAR(rendered.left(), expected.left(), 0.03);
            EXPECT_NEAR(rendered.right(), expected.right(), 0.03);
            EXPECT_NEAR(rendered.top(), expected.top(), 0.03);
            EXPECT_NEAR(rendered.bottom(), expected.bottom(), 0.03);
        }
    }
}

}  // namespace
}  // namespace lib3d::test
