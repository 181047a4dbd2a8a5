// The scene controller: services on single nodes and cameras (hiding, turning a camera,
// placing a node from a parameter text, light bands).
#include "lib3d/frame/CSceneController.h"

#include "lib3d/session/NodeSizing.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/SceneLineHits.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>

#include <algorithm>
#include <cmath>

namespace lib3d {

namespace {

using irr::core::vector3df;

// `moving` turns about `centre` by `angle`: about the vertical (mode 0) or up and down in its
// vertical plane through the centre (mode 1).
vector3df TurnAbout(const vector3df& moving, const vector3df& centre, int mode, float angle)
{
    const double dx = moving.X - centre.X;
    const double dy = moving.Y - centre.Y;
    const double dz = moving.Z - centre.Z;
    const double phi = std::atan2(dz, dx);
    vector3df turned = moving;
    if (mode == 0) {
        const double r = std::sqrt(dx * dx + dz * dz);
        turned.X = static_cast<float>(centre.X + r * std::cos(phi + angle));
        turned.Z = static_cast<float>(centre.Z + r * std::sin(phi + angle));
        return turned;
    }
    const double full = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The horizontal distance with the sign of the direction along phi.
    const double horizontal = std::cos(phi) != 0.0 ? dx / std::cos(phi) : dz / std::sin(phi);
    const double alpha = angle + std::atan2(dy, horizontal);
    turned.Y = static_cast<float>(centre.Y + full * std::sin(alpha));
    turned.X = static_cast<float>(centre.X + std::cos(phi) * full * std::cos(alpha));
    turned.Z = static_cast<float>(centre.Z + std::sin(phi) * full * std::cos(alpha));
    return turned;
}

}  // namespace

void CSceneController::OrbitCamera(irr::scene::ICameraSceneNode* camera, int mode, float angle)
{
    if (!camera)
        return;
    if (camera == session.document.topCamera)
        camera->setPosition(TurnAbout(camera->getPosition(), camera->getTarget(), mode, angle));
    else
        camera->setTarget(TurnAbout(camera->getTarget(), camera->getPosition(), mode, angle));
}

}  // namespace lib3d
