// Mirrors and other reflecting surfaces in the real-time view: which nodes are drawn as mirrors,
// the reflection pass that draws the scene reflected in them, and the translucent layer of the
// mirror surface over its reflection. Runs inside RenderFrame; leaves the scene as it found it.
#pragma once

#include "lib3d/mesh/NodeArray.h"

#include <ISceneNode.h>

#include <vector>

namespace lib3d {

class CSceneController;

// Some material of the node reflects (`Reflection` > 0) and is not hidden.
[[nodiscard]] bool HasReflectingMaterial(const irr::scene::ISceneNode* node);

// `IsMirrorNode`: material 0 has its bilinear filter set, and: a node named as a mirror ("镜",
// "jingzi", "mirror" in its lower-cased name, "镜" in the PSTypeName or PartsName of its Info)
// that is not a replaced product reflects in some material; otherwise a room-structure node
// whose material 0 reflects, unless the plan camera is active; otherwise, only while
// `modelMirrorsEnabled` is set, a model that reflects in some material.
[[nodiscard]] bool IsMirrorNode(const CSceneController& controller, const irr::scene::ISceneNode* node);

// The mirrors of nodeList (IsMirrorNode), found in one pass for the several questions of a frame.
class MirrorSet {
public:
    explicit MirrorSet(const CSceneController& controller);
    // The mirrors found already (FrameCensus).
    explicit MirrorSet(std::vector<const irr::scene::ISceneNode*> mirrors);
    [[nodiscard]] bool empty() const { return sorted_.empty(); }
    [[nodiscard]] bool contains(const irr::scene::ISceneNode* node) const;

private:
    std::vector<const irr::scene::ISceneNode*> sorted_;
};

// `AnyMirrorNode`: 1 when some node of nodeList is a mirror, else 0.
[[nodiscard]] float AnyMirrorNode(const CSceneController& controller);

// `CollectNodesOverlappingList`: the list, then, in nodeList's order, every other listed node
// whose world box meets the union of the list's world boxes and the cube (-1,-1,-1)..(1,1,1).
[[nodiscard]] NodeArray CollectNodesOverlappingList(const CSceneController& controller, const NodeArray& list);

// `DrawReflectedScene`: the nodes of `list` except the mirror, drawn reflected in every
// reflecting buffer of the mirror. The selected node draws without its highlight meanwhile.
void DrawReflectedScene(CSceneController& controller, irr::scene::ISceneNode* mirror, const NodeArray& list);

// `RenderMirrorReflections`: for the mirrors among the visible nodes, the reflections (floor
// mirrors reflect the visible nodes, others also the nodes overlapping them; the first mirror
// twice), then each mirror surface over them at the opacity of its `Reflection` (type 12 unless
// a light-map type 3 or 5). Every reflecting material is given back as it was. Nothing without
// mirrors.
void RenderMirrorReflections(CSceneController& controller, const NodeArray& visible);
// The same with the scene's mirrors already found.
void RenderMirrorReflections(CSceneController& controller, const NodeArray& visible, const MirrorSet& mirrors);

}  // namespace lib3d
