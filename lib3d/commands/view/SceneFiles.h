// Saving the scene text where the user chooses.
#pragma once

namespace lib3d {

struct SceneSession;

// The save dialog for a ".qv3d" file, starting in the program's "\qvd\"; a chosen name without
// ".qv3d" gets it appended, an existing file is replaced only when the user agrees. Nothing on
// cancel. False when the save failed.
bool SaveSceneTextAs(SceneSession& s);

}  // namespace lib3d
