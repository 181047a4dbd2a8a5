// What the user has selected in the 3D view: one node, the one selected before it (the undo of a
// new model and the key commands go back to it), and the multi-selection that drags, deletes and
// group commands work on. The nodes belong to the engine's scene manager.
#pragma once

#include <ISceneNode.h>

#include <vector>

namespace lib3d {

struct Selection {
    irr::scene::ISceneNode* node = nullptr;
    irr::scene::ISceneNode* previous = nullptr;
    std::vector<irr::scene::ISceneNode*> nodes;  // the multi-selection

    // Nothing selected any more: the scene the nodes belonged to is gone.
    void Clear()
    {
        node = nullptr;
        previous = nullptr;
        nodes.clear();
    }
};

}  // namespace lib3d
