// The camera figures and the field-of-view wedge of a frame.
#include "lib3d/frame/viewer/CameraOverlays.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <S3DVertex.h>
#include <SViewFrustum.h>

#include <string_view>
#include <vector>

namespace lib3d {

namespace {

// How far in front of the camera the figure's rectangle stands, per unit of size.
constexpr float CutDistancePerSize = 1.0f;
// How far the wedge reaches: 2 m, which shows on the map of a flat.
constexpr float WedgeDistance = 20.0f;

// A selected camera is drawn in white.
const irr::video::SColor SelectedCameraColour(0xFFFFFFFF);

irr::video::SMaterial LineMaterial(irr::video::SColor colour)
{
    irr::video::SMaterial material;
    material.EmissiveColor = colour;
    return material;
}

void DrawRectangle(irr::video::IVideoDriver& driver, const std::array<irr::core::vector3df, 4>& c,
                   irr::video::SColor colour)
{
    // left-up, left-down, right-up, right-down
    driver.draw3DLine(c[0], c[2], colour);
    driver.draw3DLine(c[2], c[3], colour);
    driver.draw3DLine(c[3], c[1], colour);
    driver.draw3DLine(c[1], c[0], colour);
}

}  // namespace

CameraFigure BuildCameraFigure(const irr::scene::ICameraSceneNode& camera, float distance)
{
    CameraFigure figure;
    figure.position = camera.getAbsolutePosition();
    irr::core::matrix4 view;
    view.buildCameraLookAtMatrixLH(figure.position, camera.getTarget(), camera.getUpVector());
    const irr::scene::SViewFrustum frustum(camera.getProjectionMatrix() * view);
    figure.farCorners = {frustum.getFarLeftUp(), frustum.getFarLeftDown(), frustum.getFarRightUp(),
                         frustum.getFarRightDown()};
    irr::core::vector3df direction = camera.getTarget() - figure.position;
    if (direction.getLength() == 0.0f)
        direction = irr::core::vector3df(0, 0, 1);
    direction.normalize();
    for (std::size_t i = 0; i < 4; ++i) {
        const irr::core::vector3df ray = figure.farCorners[i] - figure.position;
        const float along = ray.dotProduct(direction);
        figure.cutCorners[i] = along > 0.0f ? figure.position + ray * (distance / along) : figure.position;
    }
    return figure;
}

void DrawCameraGlyph(CSceneController& controller, irr::scene::ICameraSceneNode& camera, irr::video::SColor colour,
                     float size, bool highlighted)
{
    if (!controller.Engine())
        return;
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    const irr::video::SColor drawn = quvavr::GetNodeSelected(&camera) ? SelectedCameraColour : colour;
    driver.setTransform(irr::video::ETS_WORLD, irr::core::matrix4());
    driver.setMaterial(LineMaterial(drawn));

    if (highlighted) {
        const CameraFigure own = BuildCameraFigure(camera, size * CutDistancePerSize);
        driver.draw3DLine(own.position, camera.getTarget(), drawn);
        for (const irr::core::vector3df& corner : own.farCorners)
            driver.draw3DLine(own.position, corner, drawn);
        DrawRectangle(driver, own.farCorners, drawn);
    }

    // The glyph is drawn at a fixed angle; the camera's own projection comes back as it was, an
    // orthographic one too (setting the angle back alone would make it a perspective one).
    const float fov = camera.getFOV();
    const float aspect = camera.getAspectRatio();
    const irr::core::matrix4 projection = camera.getProjectionMatrix();
    const bool orthogonal = camera.isOrthogonal();
    camera.setFOV(static_cast<float>(ScenePi / 4));
    camera.setAspectRatio(1.0f);
    const CameraFigure figure = BuildCameraFigure(camera, size * CutDistancePerSize);
    camera.setFOV(fov);
    camera.setAspectRatio(aspect);
    camera.setProjectionMatrix(projection, orthogonal);
    for (const irr::core::vector3df& corner : figure.cutCorners)
        driver.draw3DLine(figure.position, corner, drawn);
    DrawRectangle(driver, figure.cutCorners, drawn);
}

void DrawCameraMarkers(CSceneController& controller, irr::video::SColor colour, float size,
                       const NodeArray* rootChildren)
{
    if (!controller.Engine())
        return;
    irr::scene::ISceneManager& scene = controller.Engine()->Scene();
    const irr::scene::ICameraSceneNode* active = scene.getActiveCamera();
    irr::scene::ISceneNode* root = scene.getRootSceneNode();
    // The type before the kind: the kind is a look-up for every child of the root of a big flat.
    const auto marked = [active](const irr::scene::ISceneNode* node) {
        return node->getType() == irr::scene::ESNT_CAMERA && node != active
               && !std::string_view(node->getName()).empty() && quvavr::GetNodeKind(node) == NodeKindCamera;
    };
    const auto draw = [&](irr::scene::ISceneNode* node) {
        DrawCameraGlyph(controller, static_cast<irr::scene::ICameraSceneNode&>(*node), colour, size,
                        quvavr::GetNodeSelected(node) != 0);
    };
    // A camera keeps its kind in the scene's side table, which is far shorter than the root's
    // children: with at most one marker, where it stands among them does not matter.
    if (const quvavr::SceneExtras* extras = quvavr::SceneExtras::Of(&scene)) {
        std::vector<irr::scene::ISceneNode*> markers = extras->SideNodesOfKind(NodeKindCamera);
        std::erase_if(markers, [&](const irr::scene::ISceneNode* node) {
            return node->getParent() != root || !marked(node);
        });
        if (markers.size() <= 1) {
            for (irr::scene::ISceneNode* node : markers)
                draw(node);
            return;
        }
    }
    // Drawn in the order of the root's children, as the lines of two markers may meet.
    if (rootChildren) {
        for (irr::scene::ISceneNode* node : *rootChildren) {
            if (marked(node))
                draw(node);
        }
        return;
    }
    for (irr::scene::ISceneNode* node : root->getChildren()) {
        if (marked(node))
            draw(node);
    }
}

void DrawCameraViewWedge(CSceneController& controller, irr::scene::ICameraSceneNode& camera)
{
    if (!controller.Engine())
        return;
    irr::video::IVideoDriver& driver = controller.Engine()->Driver();
    const CameraFigure figure = BuildCameraFigure(camera, WedgeDistance);
    const irr::core::vector3df left = (figure.cutCorners[0] + figure.cutCorners[1]) * 0.5f;
    const irr::core::vector3df right = (figure.cutCorners[2] + figure.cutCorners[3]) * 0.5f;

    irr::video::SMaterial material;
    // Blended by the vertex alpha: half opaque, as the diffuse colour's alpha of 128 says.
    material.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
    material.DiffuseColor = irr::video::SColor(128, 128, 255, 128);
    material.EmissiveColor = irr::video::SColor(0, 128, 255, 128);
    material.Lighting = false;
    material.BackfaceCulling = false;
    driver.setTransform(irr::video::ETS_WORLD, irr::core::matrix4());
    driver.setMaterial(material);
    const irr::video::SColor colour(128, 128, 255, 128);
    const irr::video::S3DVertex vertices[3] = {
        irr::video::S3DVertex(figure.position, {0, 1, 0}, colour, {0, 0}),
        irr::video::S3DVertex(left, {0, 1, 0}, colour, {0, 0}),
        irr::video::S3DVertex(right, {0, 1, 0}, colour, {0, 0}),
    };
    const irr::u16 indices[3] = {0, 1, 2};
    driver.drawIndexedTriangleList(vertices, 3, indices, 1);
}

}  // namespace lib3d
