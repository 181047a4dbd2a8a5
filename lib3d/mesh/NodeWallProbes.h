// Where a standing object looks for the walls around it: four probes from the middle of a box
// through the middles of its front, back, left and right faces, and the clearances along a wall it
// stands against. The wall-distance commands and the dimension overlay measure with the same
// geometry. Scene units; nodes must have current absolute transforms.
#pragma once

#include <ISceneNode.h>
#include <line3d.h>
#include <vector3d.h>

#include <array>
#include <optional>
#include <string>

namespace lib3d {

// The sides in probe order: the node's local -z, +z, -x and +x faces.
enum class NodeSide { Front = 0, Back = 1, Left = 2, Right = 3 };

// Length of every probe.
inline constexpr float WallProbeLength = 1000.0f;
// A side whose wall lies nearer than this stands against it (10 mm).
inline constexpr float AgainstWallDistance = 0.1f;

struct WallProbe {
    irr::core::vector3df facePoint;  // the middle of the side's face, in the world
    irr::core::line3df segment;      // from the box centre through facePoint, WallProbeLength long
};

struct NodeWallProbes {
    irr::core::vector3df centre;  // the middle of the probed box, in the world
    std::array<WallProbe, 4> sides;

    [[nodiscard]] const WallProbe& operator[](NodeSide side) const { return sides[static_cast<int>(side)]; }
};

// The probes of `localBox`, a box in the node's own frame: the face points are the node's absolute
// transform applied to the box's middle moved to each face; a face point at the middle (a flat
// box) gives a probe of length 0.
[[nodiscard]] NodeWallProbes MakeNodeWallProbes(const irr::scene::ISceneNode& node,
                                                const irr::core::aabbox3df& localBox);

// The footprint of a piece placed by its position, as the plan draws it: the box's width (x) and
// depth (z) laid around the node's own origin, its heights as they are.
[[nodiscard]] irr::core::aabbox3df FootprintBox(const irr::core::aabbox3df& box);

// The clearances along a wall: the two face points laid on the wall's face (local z 0), each
// measured to the wall's end on its own side (the left point to the end beyond it from the right
// point), so that left stays the object's left whichever way the wall runs. Every point is at the
// height of `leftFace`.
struct SideClearances {
    irr::core::vector3df leftEnd;
    irr::core::vector3df leftPoint;
    irr::core::vector3df rightEnd;
    irr::core::vector3df rightPoint;

    [[nodiscard]] float Left() const { return static_cast<float>(leftEnd.getDistanceFrom(leftPoint)); }
    [[nodiscard]] float Right() const { return static_cast<float>(rightEnd.getDistanceFrom(rightPoint)); }
};

// None when the wall's absolute transform has no inverse.
[[nodiscard]] std::optional<SideClearances> MeasureSideClearances(const irr::scene::ISceneNode& wall,
                                                                  const irr::core::vector3df& leftFace,
                                                                  const irr::core::vector3df& rightFace);

// `NodeSideClearanceText`: "left=L&right=R", the clearances in whole millimetres (rounded half
// up).
[[nodiscard]] std::string NodeSideClearanceText(const SideClearances& clearances);

// A scene distance as the whole millimetres the host reads: x 100, rounded half up.
[[nodiscard]] int SceneToWholeMillimetres(float distance);

}  // namespace lib3d
