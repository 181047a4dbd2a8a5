// The paths of trim lines (crown, skirting and corner lines) in a composition: not stored in
// the template, they follow the composition's boards, its outline box with its column caps, or
// two of its variables, and are worked out afresh whenever the sweep is built.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <vector>

namespace lib3d {

class CLoftPart;

// The trim's path in the composition's plan millimetres (z the height) into `path`, which is
// remembered in the trim with the section file. False, nothing touched, when the trim's group
// does not lie directly in a composition; true otherwise, also for an empty path. The
// outline-box rule also makes the trim (and a 角线 group) as wide as the path is long.
bool BuildComposeTrimPath(CLoftPart& trim, std::vector<Vec3d>& path);
// The same path and answer without remembering it or changing any size. The corner variables'
// rule still sets the trim's Side.
bool ComputeComposeTrimPath(CLoftPart& trim, std::vector<Vec3d>& path);
// Whether the trim's sweep must be rebuilt: its path, size y and z or section file differ
// from those of the last build. False outside a composition.
[[nodiscard]] bool ComposeTrimPathChanged(CLoftPart& trim);

}  // namespace lib3d
