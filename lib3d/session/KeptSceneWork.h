// What the 3D view held of a design when the host last left it (scene command 5023), kept while
// the host rebuilds the scene from its plan: the plan alone would lose it. The next build from
// the plan takes it back and empties it; a design cleared or replaced empties it at once.
#pragma once

#include "lib3d/records/RecordText.h"

#include <string>

namespace lib3d {

struct KeptSceneWork {
    // One state record per listed node (its plan name, side, materials, laid products), in list
    // order; a piece that no model file builds again (merged, split) keeps its meshes too
    // ("meshdata"), so that the plan's object of it builds it again.
    TextList nodeRecords;
    // One record per light, in list order.
    TextList lightRecords;
    // One record per camera node of the scene, the active one marked ("active=1").
    TextList cameraRecords;
    // The sky's picture as the view showed it (背景图像 sets it); "" without a sky.
    std::string background;
    // The plan names of the pieces 三维 took out since the scene was built (deleted, merged,
    // split, replaced): the plan deletes them.
    TextList removedPlanNames;

    // Whether anything is kept: a scene was left.
    [[nodiscard]] bool Holds() const
    {
        return !nodeRecords.empty() || !lightRecords.empty() || !cameraRecords.empty() || !background.empty()
               || !removedPlanNames.empty();
    }
    void Clear() { *this = KeptSceneWork{}; }
};

}  // namespace lib3d
