// Node groups the user makes, dissolves and saves, and the selection of a whole group.
#include "lib3d/commands/selection/SelectionEdits.h"

#include "lib3d/commands/SessionCommandTables.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/GroupXml.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/ProductKeys.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

namespace {

// Lets the user turn a multi-selection into a named group, dissolve it, or write it to a file,
// through the command table at the end. Dissolving and saving find the group through the first
// multi-selected node, while editing takes a position in the document's group list from the
// command text. Saving and editing share one writer, which describes the nodes relative to the
// group's first node. Editing then passes the file's path to the host.
bool SaveNodeGroupFile(SceneSession& s, const CNodeGroup& group, std::string_view path);

}  // namespace

namespace {

void Notice(std::string_view text)
{
    static_cast<void>(platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok,
                                               platform::ui::Icon::Information));
}

// The group of the multi-selection's first node, when two or more nodes are selected.
int SelectedGroupIndex(const SceneDocument& document, const Selection& selection)
{
    // The first node alone decides: the others may be in another group or in none. With fewer than
    // two nodes the answer is -1, on which dissolve and save do nothing.
    if (selection.nodes.size() < 2)
        return -1;
    return FindNodeGroupIndex(document.nodeGroupList, selection.nodes.front());
}

}  // namespace

// The index is passed on unchecked, so callers test it first. References into the group list
// should not be used after this call.
void DeleteNodeGroupAt(SceneSession& s, int index)
{
    s.cabinet.Realiser().DeleteNodeGroupAt(index);
}

namespace {

// `SaveNodeGroupFile`: the group and its nodes' placements as a group file (".grp"). False,
// with nothing written, for a group without nodes or a file that cannot be written.
bool SaveNodeGroupFile(SceneSession& s, const CNodeGroup& group, std::string_view path)
{
    if (!s.engine || group.nodes.empty())
        return false;
    // The first node is the origin of the file: its own offset and turn come out as zero, so the
    // order of the nodes matters.
    const irr::scene::ISceneNode* first = group.nodes.front();
    GroupFileRecord record;
    record.groupname = group.name;
    record.info = group.info;
    record.position = SceneToPlan(first->getPosition());
    for (irr::scene::ISceneNode* node : group.nodes) {
        GroupObjectRecord object;
        const std::string model = node->getName();
        object.id = platform::text::FormatInt(s.engine->Extras().Nodes().HandleOf(node).v);
        const std::string partName = quvavr::GetNodeText(node, protocol::keys::PartsName);
        // A node without a part name is listed under the base name of its model file, taken from
        // the node's name.
        object.name = partName.empty() ? GetFileBaseName(model) : partName;
        object.pid3D = GetRecordValue(protocol::keys::PartsId, quvavr::GetNodeText(node, "Info"));
        object.modelfile = GetFileNamePart(model);
        const irr::core::vector3df size = GetNodeSize(*node);
        object.width = size.X;
        object.length = size.Y;
        object.height = size.Z;
        object.position = SceneToPlan(node->getPosition() - first->getPosition());
        // Angles are subtracted axis by axis without wrapping: 10 against a first node at 350
        // gives -340.
        const irr::core::vector3df turn = node->getRotation() - first->getRotation();
        // Y and Z change places, so a turn of (10, 20, 30) is stored as {10, 30, 20}.
        object.rotation = {turn.X, turn.Z, turn.Y};
        record.objects.push_back(std::move(object));
    }
    return WriteGroupXml(record, path);
}

void RunMakeGroup(SceneSession& s, std::string_view text)
{
    if (s.selection.nodes.size() < 2) {
        Notice("请先选一个以上成组物体。");
        return;
    }
    const std::vector<irr::scene::ISceneNode*> nodes = s.selection.nodes;
    std::unique_ptr<CNodeGroup> group = CreateNodeGroup(s.document.nodeGroupList, nodes, text);
    if (!group) {
        Notice("选中物体已经属于组成员。");
        return;
    }
    s.document.nodeGroupList.push_back(std::move(group));
    Notice(std::string(text) + " 组创建成功。");
}

void RunDissolveGroup(SceneSession& s)
{
    if (const int index = SelectedGroupIndex(s.document, s.selection); index >= 0) {
        // The name is copied because the notice needs it after the group is gone.
        const std::string name = s.document.nodeGroupList[static_cast<std::size_t>(index)]->name;
        DeleteNodeGroupAt(s, index);
        Notice(name + " 组已被解散。");
    }
}

void RunSaveGroup(SceneSession& s, std::string_view text)
{
    if (const int index = SelectedGroupIndex(s.document, s.selection); index >= 0) {
        const CNodeGroup& group = *s.document.nodeGroupList[static_cast<std::size_t>(index)];
        std::string path(text);
        // Without a given path the file goes beside the first node's model: folder "D:\m" and base
        // name "sofa" give "D:\m\sofa.grp".
        if (path.empty() && !group.nodes.empty()) {
            const std::string model = group.nodes.front()->getName();
            path = GetFolderPart(model) + "\\" + GetFileBaseName(model) + ".grp";
        }
        if (SaveNodeGroupFile(s, group, path))
            Notice(group.name + " 组已保存。");
    }
}

void RunEditGroup(SceneSession& s, std::string_view text)
{
    const int index = platform::text::ParseInt(text);
    // The negative test comes first, as the cast would turn -1 into a huge index. A list of three
    // groups accepts 0 to 2.
    if (index < 0 || static_cast<std::size_t>(index) >= s.document.nodeGroupList.size())
        return;
    const std::string path = platform::fs::ProgramPath("\\temp.grp");
    // The host hears of the file only once it is written.
    if (SaveNodeGroupFile(s, *s.document.nodeGroupList[static_cast<std::size_t>(index)], path))
        s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::EditGroup, "GroupFile", path));
}

}  // namespace

std::span<const SessionCommandRow> GroupCommandRows()
{
    // Static storage keeps the rows alive for the returned span, which does not own them.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandMakeGroup, Runs<RunMakeGroup>, CommandEnd::Frame},
        {protocol::CommandDissolveGroup, Runs<RunDissolveGroup>, CommandEnd::Frame},
        {protocol::CommandSaveGroup, Runs<RunSaveGroup>, CommandEnd::Frame},
        {protocol::CommandEditGroup, Runs<RunEditGroup>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
