// On a real X server with OpenGL, a mirror shows the scene reflected in it: a red box behind the
// camera appears in the middle of the mirror, the mirror looks different from a frame without
// the mirror pass, and every material is as it was after the frame.
#include "X11ViewFixture.h"

#include "quvavr/NodeFields.h"

#include <cstdlib>
#include <vector>

namespace {

using namespace lib3d;
using irr::core::vector3df;

class MirrorFrameX11Test : public test::X11ViewFixture {
protected:
    // A 4 x 2.5 quad at z = 0 facing the camera (-z), x in [-2, 2], y in [0.5, 3].
    quvavr::MeshNode* AddMirror()
    {
        const auto mesh = quvavr::test::MakeQuadMesh(
            {vector3df(-2, 0.5f, 0), vector3df(-2, 3, 0), vector3df(2, 3, 0), vector3df(2, 0.5f, 0)}, {0, 0, -1});
        quvavr::MeshNode* mirror = quvavr::AddMeshNode(Scene(), mesh.get());
        mirror->setName("镜子");
        quvavr::SMaterial& material = mirror->Materials()[0];
        material.EmissiveColor = irr::video::SColor(255, 128, 128, 128);
        material.DiffuseColor = irr::video::SColor(200, 0, 0, 0);
        material.BackfaceCulling = false;
        material.Reflection = 128.0f;
        Controller().session.document.nodeList.push_back(mirror);
        return mirror;
    }

    irr::video::ITexture* Plain(const char* name, irr::video::SColor colour)
    {
        irr::video::IVideoDriver& driver = Controller().Engine()->Driver();
        quvavr::IrrPtr<irr::video::IImage> picture(driver.createImage(irr::video::ECF_A8R8G8B8, {8, 8}));
        picture->fill(colour);
        return driver.addTexture(name, picture.get());
    }
};

TEST_F(MirrorFrameX11Test, MirrorShowsTheBoxBehindTheCameraAndKeepsItsMaterials)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 1.5f, -8}, {0, 1.5f, 0});
    Scene().setActiveCamera(camera);
    // The floor reaches behind the camera, so the box there overlaps what is in view.
    AddLitBox({-5, -0.1f, -16}, {5, 0, 0}, irr::video::SColor(255, 40, 90, 40));
    AddLitBox({-1, 0.8f, -15}, {1, 2.2f, -13}, irr::video::SColor(255, 255, 0, 0));
    quvavr::MeshNode* mirror = AddMirror();
    const std::vector<quvavr::SMaterial> before(mirror->Materials().begin(), mirror->Materials().end());

    // The reflection of the box: about 10 pixels either side of the middle, 7 above and below.
    const QRect reflection(195, 146, 10, 8);
    const QRect mirrorInside(160, 90, 80, 60);

    ShowReflections = 0;
    const QImage plain = Grab();
    ASSERT_EQ(plain.size(), QSize(400, 300));
    EXPECT_LT(test::Share(plain, reflection, test::Reddish), 0.1) << "without the pass the mirror is a grey surface";

    ShowReflections = 1;
    const QImage mirrored = Grab();
    EXPECT_GT(test::Share(mirrored, reflection, test::Reddish), 0.8) << "the box shows in the mirror";
    long differing = 0;
    for (int y = mirrorInside.top(); y <= mirrorInside.bottom(); ++y) {
        for (int x = mirrorInside.left(); x <= mirrorInside.right(); ++x)
            differing += plain.pixel(x, y) != mirrored.pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(differing, mirrorInside.width() * mirrorInside.height() / 2);
    // Outside the mirror, the floor below it looks the same.
    EXPECT_EQ(plain.pixel(200, 290), mirrored.pixel(200, 290));

    EXPECT_EQ(std::vector<quvavr::SMaterial>(mirror->Materials().begin(), mirror->Materials().end()), before);
}

// The sky stays around the house while mirrors reflect, as it is without the pass, at eye level
// and in the slanted overview through the plan camera; a mirror shows the sky behind the eye.
TEST_F(MirrorFrameX11Test, SkyShowsAroundTheMirrorWithReflectionsOn)
{
    irr::scene::ICameraSceneNode* eye = Scene().addCameraSceneNode(nullptr, {0, 1.5f, -8}, {0, 1.5f, 0});
    irr::scene::ICameraSceneNode* overview = Scene().addCameraSceneNode(nullptr, {0, 6, -10}, {0, 1.5f, 0});
    Controller().session.document.topCamera = overview;
    AddLitBox({-5, -0.1f, -16}, {5, 0, 0}, irr::video::SColor(255, 40, 90, 40));
    AddMirror();
    // Blue all round but behind the eye, where the sky is orange: the mirror shows that side.
    irr::video::ITexture* blue = Plain("blue.png", irr::video::SColor(255, 90, 160, 230));
    irr::video::ITexture* orange = Plain("orange.png", irr::video::SColor(255, 230, 140, 40));
    Controller().session.document.skyBox = Scene().addSkyBoxSceneNode(blue, blue, blue, blue, orange, blue, nullptr, -1);
    const auto skyBlue = [](QRgb pixel) {
        return std::abs(qRed(pixel) - 90) < 30 && std::abs(qGreen(pixel) - 160) < 30 && std::abs(qBlue(pixel) - 230) < 30;
    };
    // Above the mirror and the floor, where only the sky is.
    const QRect sky(20, 10, 360, 40);
    for (irr::scene::ICameraSceneNode* camera : {eye, overview}) {
        Scene().setActiveCamera(camera);
        for (const std::uint8_t reflections : {0, 1}) {
            ShowReflections = reflections;
            const QImage frame = Grab();
            ASSERT_EQ(frame.size(), QSize(400, 300));
            EXPECT_GT(test::Share(frame, sky, skyBlue), 0.9)
                << (camera == eye ? "eye level" : "overview") << ", reflections " << int(reflections) << ": "
                << std::hex << frame.pixel(200, 30);
            if (camera == eye && reflections == 1) {
                const auto warm = [](QRgb pixel) { return qRed(pixel) > qBlue(pixel) + 50; };
                EXPECT_GT(test::Share(frame, QRect(160, 115, 80, 30), warm), 0.9)
                    << "the mirror shows the sky behind the eye: " << std::hex << frame.pixel(200, 130);
            }
        }
    }
}

}  // namespace
