// The walls a standing object's probes meet, whether it stands against one, the one measure of
// its wall distances that the wall-distance commands and the dimension overlay both show, and
// the first other piece in a guide's way.
#pragma once

#include "lib3d/mesh/NodeWallProbes.h"
#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <line3d.h>
#include <vector3d.h>

#include <optional>
#include <vector>

namespace lib3d {

struct WallHit {
    irr::scene::ISceneNode* wall = nullptr;
    irr::core::vector3df point;  // where the probe meets the wall
    float distance = 0.0f;       // from the side's face point to `point`, scene units
};

// The probes of a node: a plain model from its footprint (FootprintBox), where the plan has it
// whatever its mesh's own middle; any other node from its own box.
[[nodiscard]] NodeWallProbes PieceWallProbes(const irr::scene::ISceneNode& node);

// The nearest visible wall on the side's probe, met at its face with its openings closed
// (FindWallFaceAlongLine); none without one.
[[nodiscard]] std::optional<WallHit> ProbeNodeSide(const SceneDocument& document, const NodeWallProbes& probes,
                                                   NodeSide side);

// A hit nearer than AgainstWallDistance: the object stands against that wall.
[[nodiscard]] bool StandsAgainst(const std::optional<WallHit>& hit);

// The clearances along the wall an object stands against (MeasureSideClearances), with each run
// from the object's side towards the wall's end stopped at the nearest other wall face it meets:
// a partition standing on a long wall closes the room before the wall ends. None when the wall's
// transform has no inverse.
[[nodiscard]] std::optional<SideClearances> MeasureRoomSideClearances(const SceneDocument& document,
                                                                      const irr::scene::ISceneNode& wall,
                                                                      const irr::core::vector3df& leftFace,
                                                                      const irr::core::vector3df& rightFace);

struct SideWall {
    NodeSide side;
    WallHit hit;
};

// `MeasureNodeWalls`: the walls of the front and the back probe; against one of them the sides are
// the clearances along it (MeasureRoomSideClearances) and nothing more is measured; else the walls
// of the left and the right probe. Sides without a wall are left out; no walls at all: nothing
// was measured.
struct NodeWallMeasure {
    NodeWallProbes probes;
    std::vector<SideWall> walls;          // in the order measured
    std::optional<SideClearances> along;  // against the last of `walls`
};
[[nodiscard]] NodeWallMeasure MeasureNodeWalls(const SceneDocument& document, irr::scene::ISceneNode& node);

// How far along the segment (0 at its start, 1 at its end) it first crosses another standing piece
// of nodeList than `node`: a visible model, or a cabinet's board, bar or sweep, by its mesh. A
// piece whose box holds the segment's start overlaps `node` rather than standing in its way and
// does not count. None when no piece is in the way.
[[nodiscard]] std::optional<float> FirstPieceAlong(const SceneDocument& document, const irr::scene::ISceneNode& node,
                                                   const irr::core::line3df& segment);

}  // namespace lib3d
