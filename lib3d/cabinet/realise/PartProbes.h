// Probes over a cabinet's nodes: lines cast from an origin in the six directions of a cabinet's
// frame, each asking which candidate node it meets first. The bays, the neighbours and the free
// space of parts are read from them; the overlay casts the same probes.
#pragma once

#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <matrix4.h>
#include <vector3d.h>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace lib3d {

class CCabinetPart;
class CGuiGroup;
class CabinetRealiser;
class CabinetSceneHost;

// The fixed order of the six probes. Left is towards lower plan x of the frame (the scene's +x
// column, since plan x is negated), the back towards lower plan y (the negated z column).
enum ProbeDirection : int { ProbeUp, ProbeDown, ProbeLeft, ProbeRight, ProbeBack, ProbeFront, ProbeDirectionCount };

using ProbeDirections = std::array<irr::core::vector3df, ProbeDirectionCount>;

// The six unit directions (scene) of a frame: up and down always along the scene's y, the
// horizontal ones from the first and third columns of `frame`, each divided by its length (a
// column of length 0 is used as it is). The translation of `frame` is not read.
[[nodiscard]] ProbeDirections GetProbeDirections(const irr::core::matrix4& frame);

// What one probe met: the node, null for none, and the point of the hit (scene units).
struct ProbeHit {
    irr::scene::ISceneNode* node = nullptr;
    irr::core::vector3df point;
};

// The nearest candidate met by the pick's rule (`HitListedNode`, as `NearestHitAmongNodes`)
// along the line from `origin` through `origin + direction`, counting only hits at or ahead of
// the origin in that direction.
[[nodiscard]] ProbeHit CastProbe(const SceneDocument& document, std::span<irr::scene::ISceneNode* const> candidates,
                                 const irr::core::vector3df& origin, const irr::core::vector3df& direction);

// Whether a node stays a candidate.
using ProbeFilter = std::function<bool(irr::scene::ISceneNode* node)>;

// The part nodes of the tree (`CollectNodeRefs`, nested groups included) that the host does not
// hide (`IsNodeHidden`), then those the filter keeps (all without one). Built once per operation.
[[nodiscard]] std::vector<irr::scene::ISceneNode*> CollectProbeCandidates(CabinetSceneHost& host, const CGuiGroup& tree,
                                                                          const ProbeFilter& keep = {});

// ---- The operations. Points are scene points; lengths in the outputs are mm of the frame the
// operation names. An operation without a candidate answers 0 and leaves its output untouched
// (ProbeBayBoards has emptied its list by then).

// `ProbeBayBoards`: the nodes met above, below, left, right, behind and in front of the point
// (null where none), inside the composition; the nodes of `ignored`'s cabinet group never count.
// The number met (0 to 6); 0 with the list untouched when the point lies outside the
// composition's box (its faces count as inside).
int ProbeBayBoards(CabinetRealiser& realiser, const irr::core::vector3df& point, const CGuiGroup& composition,
                   std::vector<irr::scene::ISceneNode*>& nodes, const CGuiGroup* ignored);

// `ProbeBayExtents`: top and bottom z, left and right x of the boards around the point in the
// composition's frame; an open side takes the composition's height, base height, 0 or width.
// 4, or 0 as ProbeBayBoards.
int ProbeBayExtents(CabinetRealiser& realiser, const irr::core::vector3df& point, const CGuiGroup& composition,
                    std::vector<double>& extents, const CGuiGroup* ignored);

// `FindGroupBay`: the six limits around the group's centre among the cabinet bodies and profile
// board groups of its composition (the group's own nodes excluded), in the composition's frame.
// 6, or 0 without a parent or candidate.
int FindGroupBay(CabinetRealiser& realiser, const CGuiGroup& group, std::vector<double>& limits);

// `FindBayAtPoint`: the same around a scene point of the composition, no group excluded.
int FindBayAtPoint(CabinetRealiser& realiser, const irr::core::vector3df& point, const CGuiGroup& composition,
                   std::vector<double>& limits);

// `ProbePartSpaceLimits`: the six limits of the free space around the part among the other
// visible nodes of its group, in the group's frame, cast from the part's top front edge and
// along its node's axes. 6, or 0 for a part without a group or node, or without a candidate.
int ProbePartSpaceLimits(CabinetRealiser& realiser, const CCabinetPart& part, std::vector<double>& limits);

}  // namespace lib3d
