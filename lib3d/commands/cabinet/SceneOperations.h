// Small operations on the scene that the cabinet and scene commands share: where a node lies on
// the screen, the room shell stretched to a new room size, the objects under a ceiling, plan
// names handed on, and the line picture of the view.
#pragma once

#include "lib3d/commands/cabinet/CabinetCommandContext.h"
#include "lib3d/records/GlobalState.h"

#include <ISceneNode.h>

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

class CComposeGroup;
struct SceneDocument;

// `NodeScreenBoxText`: "MinPoint=x,y&MaxPoint=x,y", the screen pixels (active camera) of the
// node's local box corners Min and Max carried by its absolute transformation. The corners are
// not put in order: a turned node can give a MinPoint right of or below its MaxPoint.
[[nodiscard]] std::string NodeScreenBoxText(irr::scene::ISceneNode& node);

// `ResizeRoomShell`: the floors, ceilings and walls of the structure list scaled from their own
// local boxes to the room (scene units, centred on the origin): floors at height 0, ceilings at
// the room height, walls turned by exactly 0 or 180 degrees span the width at z = +-length/2,
// other walls the length at x = +-width/2 (a wall at 0 counts as the positive side). Other
// nodes and a node whose box is flat along a scaled axis keep their scale on that axis.
void ResizeRoomShell(SceneDocument& document, RoomParamsRecord room);

// `CollectCeilingObjects`: the list emptied, then the listed nodes outside the room shell of
// kinds 2, 6 and 11, and the downlights ("筒灯" by base name), whose nearest ceiling above their
// box centre is `ceiling`, in list order.
void CollectCeilingObjects(SceneSession& s, const irr::scene::ISceneNode* ceiling,
                           std::vector<irr::scene::ISceneNode*>& objects);

// The objects that already took a new plan name in one rename run.
struct RenameDoneList {
    std::vector<const irr::scene::ISceneNode*> nodes;
    std::vector<const CComposeGroup*> compositions;
};

// `RenameQv2dName`: listed nodes not yet done whose non-empty `Qv2dName` equals `oldName` take
// `newName` and join the done list; so do the compositions, only for an old name holding
// "整体衣柜". Calling it with (A, B) then (B, A) on one done list swaps the two names.
void RenameQv2dName(CabinetCommandContext& c, std::string_view oldName, std::string_view newName,
                    RenameDoneList& done);

// `SaveLinkViewPicture`: a JPEG of the view at `path` in which models and profile bars are drawn
// as white wireframes, without the plan camera's overlay, mirrors or background picture. The
// selection is cleared for good; everything else (materials, display flags, switches, the
// background sky box and picture) is as before when it returns. No frame is drawn after.
void SaveLinkViewPicture(CabinetCommandContext& c, std::string_view path);

}  // namespace lib3d
