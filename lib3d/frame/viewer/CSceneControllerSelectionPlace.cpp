// The scene controller: the object posted last as the selection, followed as frames show it, so
// that the host hides its object bar while the view or the object moves and shows it again beside
// the object where it comes to rest, or leaves it hidden where the object is not seen.
#include "lib3d/frame/CSceneController.h"

#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"
#include "quvavr/SceneExtras.h"

#include <ISceneCollisionManager.h>

#include <utility>

namespace lib3d {

namespace {

// How far in front of the posted point another surface may lie and not hide it (scene units):
// a cushion before a sofa's back does not hide the sofa.
constexpr float HidingDepth = 1.0f;

}  // namespace

std::optional<irr::core::vector3df> CSceneController::PostedSelectionPoint() const
{
    const std::optional<HostChannel::PostedSelection>& posted = session.hostChannel.postedSelection;
    const irr::scene::ISceneNode* node = posted && engine ? engine->Extras().Nodes().FindByIdNoOops(posted->node) : nullptr;
    if (!node)
        return std::nullopt;
    irr::core::vector3df point = posted->point;
    node->getAbsoluteTransformation().transformVect(point);
    return point;
}

std::optional<irr::core::position2di> CSceneController::PostedSelectionOnView() const
{
    const std::optional<irr::core::vector3df> point = PostedSelectionPoint();
    irr::scene::ICameraSceneNode* camera = engine ? engine->Scene().getActiveCamera() : nullptr;
    if (!point || !camera)
        return std::nullopt;
    // Pixels of the view port, as the picks take the cursor; a point behind the eye comes out
    // far off the view.
    const irr::core::position2di at =
        engine->Scene().getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(*point, camera, true);
    if (!irr::core::recti(0, 0, viewPort.getWidth(), viewPort.getHeight()).isPointInside(at))
        return std::nullopt;
    return at;
}

bool CSceneController::PostedSelectionSeen(irr::core::position2di at) const
{
    const std::optional<irr::core::vector3df> point = PostedSelectionPoint();
    const std::optional<irr::core::line3df> ray = CursorRay(at);
    if (!point || !ray)
        return false;
    irr::core::vector3df hit;
    const irr::scene::ISceneNode* picked = PickNodeAtCursor(at, nullptr, &hit);
    if (!picked || picked == engine->Extras().Nodes().FindByIdNoOops(session.hostChannel.postedSelection->node))
        return true;
    // Met farther than the point, or just about at it: the ray passed the object's outline.
    const irr::core::vector3df along = ray->getVector().normalize();
    return (hit - ray->start).dotProduct(along) >= (*point - ray->start).dotProduct(along) - HidingDepth;
}

void CSceneController::FollowPostedSelection()
{
    std::optional<HostChannel::PostedSelection>& posted = session.hostChannel.postedSelection;
    if (!posted || !GetEngineWindow())
        return;
    selectionWatch.FrameShows(PostedSelectionOnView(), std::exchange(posted->fresh, false));
}

void CSceneController::TellPostedSelectionMoves()
{
    session.PostHostNotice(protocol::HostEventText(protocol::HostEvent::SelectionPlace, "Moving", "1"));
}

void CSceneController::TellPostedSelectionAtRest()
{
    if (drag.viewDrag || drag.objectDrag || drag.liftDrag) {
        selectionWatch.WaitLonger();
        return;
    }
    const std::optional<irr::core::position2di> at = PostedSelectionOnView();
    const bool seen = at && PostedSelectionSeen(*at);
    std::string text = protocol::HostEventText(protocol::HostEvent::SelectionPlace);
    if (seen)
        text += "&X=" + platform::text::FormatInt(at->X) + "&Y=" + platform::text::FormatInt(at->Y);
    session.PostHostNotice(std::move(text));
}

}  // namespace lib3d
