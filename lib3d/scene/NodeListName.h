// The name a scene node goes by in the lists the user picks from: rooms and walls by the names the
// plan gives them, the room shell's small pieces by what they are, products by their name.
#pragma once

#include <string>

namespace irr::scene {
class ISceneNode;
}

namespace lib3d {

[[nodiscard]] std::string NodeListName(const irr::scene::ISceneNode& node);

}  // namespace lib3d
