// A model file that finished downloading takes the place of the grey placeholders that stood in
// for it, with the product record each placeholder kept.
#include "lib3d/commands/materials/DownloadedModels.h"

#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/session/SceneSession.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

bool ReplaceNodeWithModel(SceneSession& s, irr::scene::ISceneNode& node, std::string_view file);

}  // namespace

void ReplaceDownloadedPlaceholders(SceneSession& s, const std::string& path)
{
    if (!s.engine || path.empty())
        return;
    const std::vector<irr::scene::ISceneNode*> waiting =
        CollectDownloadPlaceholders(*s.engine->Scene().getRootSceneNode(), GetFileBaseName(path));
    for (irr::scene::ISceneNode* placeholder : waiting)
        static_cast<void>(ReplaceNodeWithModel(s, *placeholder, path));
}

namespace {

// `ReplaceNodeWithModel`: the model file standing where the node stood, at its size and turn,
// with the materials, Info, part name, 2D name, kind and flip of the product record the node
// holds in its Info and that record's light; the node leaves every list and the scene. False,
// nothing changed, when the model cannot be loaded.
bool ReplaceNodeWithModel(SceneSession& s, irr::scene::ISceneNode& node, std::string_view file)
{
    if (!s.engine)
        return false;
    const irr::core::vector3df size = protocol::MmToScene(GetNodeSize(node));  // width, depth, height
    const irr::core::vector3df rotation = node.getRotation();
    node.updateAbsolutePosition();
    irr::core::vector3df base(0.0f, node.getBoundingBox().MinEdge.Y, 0.0f);
    node.getAbsoluteTransformation().transformVect(base);

    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    // Listed, and outlined when outlines are on, by the model loader.
    irr::scene::ISceneNode* model =
        AddModelNode(build, file, base.X, base.Z, base.Y, size.X, size.Y, size.Z, 0.0f);
    if (!model)
        return false;
    model->setRotation(rotation);
    model->updateAbsolutePosition();

    const std::string record = quvavr::GetNodeText(&node, "Info");
    if (const std::string summary = GetRecordValue("smaterial", record); !summary.empty())
        ApplyMaterialSummary(s.engine->Driver(), s.document, model, summary);
    const std::string info = protocol::UnpackProductRecord(GetRecordValue("info", record));
    quvavr::SetNodeText(model, "Info", info);
    quvavr::SetNodeText(model, "PartsName", GetRecordValue("PartsName", info));
    quvavr::SetNodeText(model, "Qv2dName", GetRecordValue("qv2dname", record));
    if (const std::string kind = GetRecordValue("nodetype", record); !kind.empty())
        quvavr::SetNodeKind(model, platform::text::ParseInt(kind));
    if (const std::string flip = GetRecordValue("flip", record); !flip.empty())
        quvavr::SetNodeFlip(model, platform::text::ParseInt(flip));

    // A placeholder is never listed, so taking it off the lists alone would leave it standing.
    if (Listed(s.document.nodeList, &node)) {
        s.UnregisterNode(&node);
    } else {
        if (s.selection.node == &node)
            s.selection.node = nullptr;
        if (s.selection.previous == &node)
            s.selection.previous = nullptr;
        s.engine->Extras().RemoveNode(&node);
    }

    if (!record.empty()) {
        const TextList records = SplitByDelimiter(record, "!");
        if (const std::string light = FindLightRecordOfModel(record, records.front()); !light.empty())
            CreateLightFromRecord(s.engine->Scene(), s.document.lights, light, model);
    }
    return true;
}

}  // namespace

}  // namespace lib3d
