// The multi-selection combined into one named object that stands on the bottom centre of their
// common box, every vertex where it was in the world.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/dialogs/CTextInputDlg.h"
#include "lib3d/commands/ActiveWindow.h"
#include "lib3d/commands/MergedPartName.h"
#include "lib3d/mesh/BufferCopies.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/mesh/MeshBufferAccess.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/NodeListName.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/MessageBox.h"
#include "protocol/ProductKeys.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/MeshNode.h"
#include "quvavr/NodeFields.h"

#include <ISceneManager.h>

#include <unordered_map>
#include <vector>

namespace lib3d {

namespace {

irr::scene::ISceneNode* CombineSelectedNodes(SceneSession& s);

}  // namespace

namespace {

namespace ui = platform::ui;

// "&key=old" becomes "&key=new"; a key at the text's start (no "&") or missing stays.
std::string RewriteInfoValue(std::string info, std::string_view key, std::string_view value)
{
    const std::string head = "&" + std::string(key) + "=";
    const std::string old = head + GetRecordValue(key, info);
    return platform::text::ReplaceAll(std::move(info), old, head + std::string(value));
}

// The product record of the combined object: its name, its size and the sum of the prices
// (the first object's price times the count).
std::string CombinedInfo(std::string info, std::string_view name, const irr::core::vector3df& size, std::size_t count)
{
    const std::string specs = IntToText(RoundFloatToInt(size.X)) + "*" + IntToText(RoundFloatToInt(size.Y)) + "*"
                              + IntToText(RoundFloatToInt(size.Z));
    const std::string price = GetRecordValue(protocol::keys::PartsPrice, info);
    const double total = price.empty() ? 0.0 : platform::text::ParseDouble(price) * static_cast<double>(count);
    info = RewriteInfoValue(std::move(info), protocol::keys::PartsName, name);
    info = RewriteInfoValue(std::move(info), protocol::keys::PartsSpecs, specs);
    return RewriteInfoValue(std::move(info), protocol::keys::PartsPrice, NumberToText(total));
}

// The name each source goes by among the parts of the combined object: its list name, numbered
// "#1", "#2", ... where several sources share one, so that two chairs' legs stay apart.
std::vector<std::string> SourceLabels(const std::vector<irr::scene::ISceneNode*>& sources)
{
    std::vector<std::string> labels;
    std::unordered_map<std::string, int> shared;
    for (const irr::scene::ISceneNode* node : sources)
        ++shared[labels.emplace_back(NodeListName(*node))];
    std::unordered_map<std::string, int> counted;
    for (std::string& label : labels) {
        if (shared[label] > 1)
            label += "#" + IntToText(++counted[label]);
    }
    return labels;
}

// `CombineSelectedNodes`: the multi-selection (no room structure in it) as one new listed
// node named through the text input dialog, at the bottom centre of their box, every vertex
// in place, each part's material named after its source; Info (of the first) with the new
// name, size and summed price. The sources go.
// Null when refused, cancelled or the name is taken.
irr::scene::ISceneNode* CombineSelectedNodes(SceneSession& s)
{
    if (!s.engine || s.selection.nodes.empty())
        return nullptr;
    for (irr::scene::ISceneNode* node : s.selection.nodes) {
        if (Listed(s.document.structureList, node))
            return nullptr;
    }
    CTextInputDlg& dialog = SharedTextInputDialog();
    dialog.text = GetFileBaseName(s.selection.nodes.front()->getName()) + "-组合";
    dialog.caption = "输入组合物体名称";
    const ui::ModalResult answer = dialog.DoModal();
    dialog.caption.clear();
    if (answer != ui::ModalResult::Ok || s.selection.nodes.empty())
        return nullptr;
    const std::string name = dialog.text;
    if (s.FindNodeByBaseName(name) >= 0) {
        static_cast<void>(ui::MessageBox("场景中已有该名称物体，请重新命名。", "软件提示", ui::Buttons::Ok,
                                         ui::Icon::Information, ActiveWindowHandle()));
        return nullptr;
    }

    const std::vector<irr::scene::ISceneNode*> sources = s.selection.nodes;
    for (irr::scene::ISceneNode* node : sources)
        node->updateAbsolutePosition();
    const irr::core::aabbox3df box = GetNodesBoundingBox(sources);
    const irr::core::vector3df pivot(box.getCenter().X, box.MinEdge.Y, box.getCenter().Z);
    std::vector<quvavr::IrrPtr<irr::scene::IMeshBuffer>> buffers;
    std::vector<quvavr::SMaterial> materials;
    const std::vector<std::string> labels = SourceLabels(sources);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        irr::scene::ISceneNode* node = sources[i];
        irr::scene::IMesh* mesh = NodeMesh(node);
        if (!mesh)
            continue;
        irr::core::matrix4 matrix = node->getAbsoluteTransformation();
        matrix.setTranslation(node->getAbsolutePosition() - pivot);
        const auto nodeMaterials = quvavr::NodeMaterials(node);
        for (irr::u32 j = 0; j < mesh->getMeshBufferCount(); ++j) {
            buffers.push_back(TransformedBufferCopy(*mesh->getMeshBuffer(j), matrix));
            quvavr::SMaterial& material =
                materials.emplace_back(j < nodeMaterials.size() ? nodeMaterials[j] : quvavr::SMaterial());
            material.MaterialName = MergedPartName(labels[i], material.MaterialName);
        }
    }
    irr::scene::ISceneNode* first = sources.front();
    const quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh = CreateAnimatedMesh(buffers);
    quvavr::MeshNode* combined = quvavr::AddMeshNode(s.engine->Scene(), mesh->getMesh(0), nullptr, first->getID(), pivot);
    if (!combined)
        return nullptr;
    const auto combinedMaterials = combined->Materials();
    for (std::size_t i = 0; i < combinedMaterials.size() && i < materials.size(); ++i)
        combinedMaterials[i] = materials[i];
    quvavr::SetNodeKind(combined, quvavr::GetNodeKind(first));
    combined->setName(name.c_str());
    combined->updateAbsolutePosition();
    s.document.nodeList.push_back(combined);

    const std::string info = quvavr::GetNodeText(first, "Info");
    if (!info.empty()) {
        quvavr::SetNodeText(combined, "Info", CombinedInfo(info, name, GetNodeSize(*combined), sources.size()));
        quvavr::SetNodeText(combined, protocol::keys::PartsName, name);
    }
    for (irr::scene::ISceneNode* node : sources)
        s.UnregisterNode(node);
    s.selection.nodes.clear();
    return combined;
}

// Scene command 5047: CombineSelectedNodes for two or more selected, else a notice.
void CombineSelectionCommand(SceneSession& s)
{
    if (s.selection.nodes.size() > 1) {
        static_cast<void>(CombineSelectedNodes(s));
        s.window->FocusEngineWindow();
    } else {
        static_cast<void>(ui::MessageBox("请选择多个操作物体。", "软件提示", ui::Buttons::Ok, ui::Icon::Information,
                                         ActiveWindowHandle()));
    }
}

}  // namespace

std::span<const SessionCommandRow> CombineCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandCombineSelection, Runs<CombineSelectionCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
