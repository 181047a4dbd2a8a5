// On a real X server with OpenGL: a picture of some nodes alone (the product list's wardrobe) is
// lit as the view lights them. A front of a wardrobe's size and a board's finish (white
// highlights), under a lamp before it, is as bright in its picture as in the view that looks at
// it straight on, wherever the view stands. The picture is kept as "artifacts/nodes-picture.png".
#include "X11ViewFixture.h"
#include "lib3d/scene/models/LightNodes.h"
#include "tests/support/Artifact.h"
#include "tests/support/FramePixels.h"

#include <ICameraSceneNode.h>

#include <QDir>

namespace {

using namespace lib3d;
using irr::core::vector3df;

class NodesPictureX11Test : public test::X11ViewFixture {};

TEST_F(NodesPictureX11Test, APictureIsLitAsTheViewLightsItsNodes)
{
    // A front 2400 mm wide and high at z = 0, facing -z, in a board's finish; a lamp before it,
    // up high.
    const auto mesh = quvavr::test::MakeQuadMesh({vector3df(-12, 0, 0), {-12, 24, 0}, {12, 24, 0}, {12, 0, 0}}, {0, 0, -1});
    quvavr::MeshNode* front = quvavr::AddMeshNode(Scene(), mesh.get());
    ASSERT_NE(front, nullptr);
    Controller().session.document.nodeList.push_back(front);
    quvavr::SMaterial& finish = front->Materials()[0];
    finish.DiffuseColor = irr::video::SColor(0xFF8C7A66u);
    finish.AmbientColor = irr::video::SColor(0xFFFFFFFFu);
    finish.SpecularColor = irr::video::SColor(0xFFFFFFFFu);
    finish.Shininess = 10.0f;
    ASSERT_NE(AddLightNode(Scene(), Controller().session.document.lights, nullptr, {-6, 18, -20}, {1.0f, 0.9f, 0.75f},
                           20.0f, "吊灯"),
              nullptr);
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {0, 12, -36}, {0, 12, 0});
    Scene().setActiveCamera(camera);
    Controller().session.document.mainCamera = camera;

    // Straight on from across the room and from further off, where the highlights are brighter.
    for (const float distance : {36.0f, 60.0f}) {
        SCOPED_TRACE(distance);
        camera->setPosition({0, 12, -distance});
        const QImage view = Grab();
        const QString path = QDir(QString::fromStdString(folder.Path().string())).filePath("nodes.jpg");
        ASSERT_TRUE(Controller().SaveNodesPicture(std::vector<irr::scene::ISceneNode*>{front}, {0, 0, -1},
                                                  path.toStdString()));
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(tests::support::Artifact(QStringLiteral("nodes-picture.png"))));
        // The front's middle in each; JPEG and the two projections differ by a few steps, an eye
        // just before the front, which sees the highlights at a grazing angle, by a sixth.
        const int seen = tests::support::MeanColour(view, view.rect().center(), 10).lightness();
        const int pictured = tests::support::MeanColour(picture, picture.rect().center(), 10).lightness();
        ASSERT_GT(seen, 40) << "the lamp lights the front in the view";
        EXPECT_NEAR(pictured, seen, seen / 12) << "pictured " << pictured << ", seen " << seen;
    }
}

}  // namespace
