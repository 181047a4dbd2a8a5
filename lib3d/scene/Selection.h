// What the user has selected in the 3D view: one node, the one selected before it (the undo of a
// new model and the key commands go back to it), and the multi-selection that drags, deletes and
// group commands work on (a node group's nodes too). A pick makes one node or several the
// selection, never both: a command reads what is outlined. The nodes belong to the engine's
// scene manager.
#pragma once

#include <ISceneNode.h>

#include <vector>

namespace lib3d {

struct Selection {
    irr::scene::ISceneNode* node = nullptr;
    irr::scene::ISceneNode* previous = nullptr;
    std::vector<irr::scene::ISceneNode*> nodes;  // the multi-selection
    // The node the last click picked and where it met it: a pick of a wall's top stands for the
    // wall face nearest that point.
    irr::scene::ISceneNode* clicked = nullptr;
    irr::core::vector3df clickPoint;

    // Nothing selected any more: the scene the nodes belonged to is gone.
    void Clear()
    {
        node = nullptr;
        previous = nullptr;
        nodes.clear();
        clicked = nullptr;
    }
};

}  // namespace lib3d
