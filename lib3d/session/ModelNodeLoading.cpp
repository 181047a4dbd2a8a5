// Model files loaded into the scene: made the selection, or beside it for a cabinet's own parts.
#include "lib3d/session/SceneSession.h"

#include "lib3d/models/ModelLoading.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

irr::scene::ISceneNode* SceneSession::LoadUnselectedModelNode(std::string_view path)
{
    if (!engine)
        return nullptr;
    return lib3d::LoadModelNode(ModelLoadScene{document, *engine, settings.sceneType, options.modelLoadOption != 0}, path);
}

irr::scene::ISceneNode* SceneSession::LoadModelNode(std::string_view path)
{
    irr::scene::ISceneNode* node = LoadUnselectedModelNode(path);
    if (!node)
        return nullptr;
    if (selection.node)
        quvavr::SetNodeSelected(selection.node, 0);
    selection.previous = selection.node;
    selection.node = node;
    quvavr::SetNodeSelected(node, 1);
    for (irr::scene::ISceneNode* selected : selection.nodes)
        quvavr::SetNodeSelected(selected, 0);
    selection.nodes.clear();
    return node;
}

}  // namespace lib3d
