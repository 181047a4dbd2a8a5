// Model files loaded into the controller's scene and made the selection.
#include "lib3d/frame/CSceneController.h"

#include "lib3d/models/ModelLoading.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

irr::scene::ISceneNode* CSceneController::LoadModelNode(std::string_view path)
{
    if (!engine)
        return nullptr;
    irr::scene::ISceneNode* node =
        lib3d::LoadModelNode(ModelLoadScene{session.document, *engine, session.sceneType, session.options.modelLoadOption != 0}, path);
    if (!node)
        return nullptr;
    if (session.selection.node)
        quvavr::SetNodeSelected(session.selection.node, 0);
    session.selection.previous = session.selection.node;
    session.selection.node = node;
    quvavr::SetNodeSelected(node, 1);
    for (irr::scene::ISceneNode* selected : session.selection.nodes)
        quvavr::SetNodeSelected(selected, 0);
    session.selection.nodes.clear();
    return node;
}

}  // namespace lib3d
