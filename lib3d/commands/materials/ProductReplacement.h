// A placed ceiling product exchanged for another catalogue product in the 3D scene.
#pragma once

#include <string>

namespace irr::scene {
class ISceneNode;
}

namespace lib3d {

struct SceneSession;

// `ReplaceProductIn3D`: a catalogue product (a record text) in place of the ceiling product
// `old` (kind 8) when their footprints agree, and in place of every other of its number when
// asked; one undo entry. A product of SubType 4 hangs below `old`, which stays.
void ReplaceProductIn3D(SceneSession& s, irr::scene::ISceneNode* old, std::string product, bool askFirst);

}  // namespace lib3d
