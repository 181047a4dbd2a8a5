// The pictures of the scene: the background picture taken away, a material text put on the
// selected listed node.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/models/ModelLoading.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "protocol/HostProtocol.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/SceneExtras.h"

#include <string>

namespace lib3d {

namespace {

CommandEnd RunRemoveBackground(SceneSession& c)
{
    if (c.document.skyBox && c.engine)
        c.engine->Extras().RemoveNode(c.document.skyBox);
    // The view falls back to the background colour: neither the sky box nor its picture stays.
    c.document.skyBox = nullptr;
    c.document.backdropTexture = nullptr;
    return CommandEnd::Frame;
}

bool RunMaterialText(SceneSession& c, const std::string& textValue)
{
    if (!textValue.empty() && Listed(c.document.nodeList, c.selection.node))
        LoadMeshTextures(c.selection.node, textValue, ModelMaterialServices(c.engine));
    return true;
}

}  // namespace

std::span<const SessionCommandRow> ScenePictureRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandRemoveBackground, Answers<RunRemoveBackground>, CommandEnd::Frame},
        {protocol::CommandMaterialText, MaySkipFrame<RunMaterialText>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
