// The camera figure's geometry and that drawing camera figures leaves every camera as it was,
// on the null driver.
#include "tests/support/ControllerScene.h"
#include "lib3d/frame/viewer/CameraOverlays.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>
#include <gtest/gtest.h>

namespace {

using namespace lib3d;
using irr::core::vector3df;

// Each test places its own cameras in the fixture's scene. The first hands one to
// BuildCameraFigure and checks the returned points with plain vector arithmetic. The second runs
// three drawing calls in a row over the same two cameras and reads them back only at the end, so a
// change left behind by any of the three shows up there.
class CameraOverlaysTest : public test::ControllerScene {};

TEST_F(CameraOverlaysTest, FigureCutsTheLinesToTheFarCornersInFrontOfTheCamera)
{
    irr::scene::ICameraSceneNode* camera = Scene().addCameraSceneNode(nullptr, {1, 2, 3}, {1, 2, 13});
    // No frame is drawn in this test, so the world place is brought up to date by hand before the
    // figure is built.
    camera->updateAbsolutePosition();
    const CameraFigure figure = BuildCameraFigure(*camera, 2.0f);
    EXPECT_EQ(figure.position, vector3df(1, 2, 3));
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The camera stands at z = 3 and looks along +z, so a cut at length 2 lies at z = 3 + 2 =
        // 5 for all four corners: the length is measured along the view, not along each slanted
        // edge.
        EXPECT_NEAR(figure.cutCorners[i].Z, 5.0f, 1e-3f) << "2 units along the view";
        // On the line from the camera to the far corner.
        const vector3df toCut = figure.cutCorners[i] - figure.position;
        const vector3df toFar = figure.farCorners[i] - figure.position;
        // The cross product's length divided by that of toFar is the distance of the cut corner
        // from the line; the z check above rules out a point behind the camera.
        EXPECT_NEAR(toCut.crossProduct(toFar).getLength() / toFar.getLength(), 0.0f, 1e-3f);
    }
    // Left-up, left-down, right-up, right-down, as the camera sees them (left is -x here).
    EXPECT_LT(figure.cutCorners[0].X, figure.cutCorners[2].X);
    EXPECT_GT(figure.cutCorners[0].Y, figure.cutCorners[1].Y);
}

TEST_F(CameraOverlaysTest, DrawingFiguresAndTheWedgeGivesEveryCameraItsViewBack)
{
    irr::scene::ICameraSceneNode* active = Scene().addCameraSceneNode(nullptr, {0, 2, -5}, {0, 2, 0});
    irr::scene::ICameraSceneNode* placed = Scene().addCameraSceneNode(nullptr, {3, 2, -5}, {3, 2, 0});
    Scene().setActiveCamera(active);
    for (irr::scene::ICameraSceneNode* camera : {active, placed}) {
        quvavr::SetNodeKind(camera, 9);
        camera->setFOV(1.1f);
        camera->setAspectRatio(1.6f);
    }
    placed->setName("相机1");
    // One camera is selected and the other is not, so the calls below meet both states.
    quvavr::SetNodeSelected(placed, 1);

    DrawCameraMarkers(controller, irr::video::SColor(0xFF58C7FF), 2.0f);
    DrawCameraGlyph(controller, *active, irr::video::SColor(0xFF58C7FF), 2.0f, true);
    DrawCameraViewWedge(controller, *placed);

    for (irr::scene::ICameraSceneNode* camera : {active, placed}) {
        EXPECT_FLOAT_EQ(camera->getFOV(), 1.1f);
        EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.6f);
    }
    // A drawing call that made another camera active and did not set the first one back would fail
    // here.
    EXPECT_EQ(Scene().getActiveCamera(), active);
}

}  // namespace
