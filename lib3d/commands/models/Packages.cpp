// Model packages (scene commands 5013 and 5119) and the plan file (5089).
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/formats/ModelPackage.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scenetext/PlanFile.h"
#include "lib3d/session/SceneWindow.h"
#include "platform/fs/Files.h"
#include "platform/fs/FolderList.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ReplaceQuestion.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/NodeFields.h"

#include <QApplication>

#include <algorithm>
#include <optional>
#include <string>

namespace lib3d {

namespace {

void PackageModelFolder(SceneSession& s, bool counted, bool nodeFile);

}  // namespace

namespace {

namespace ui = platform::ui;

// The save dialog of a package; asks before replacing a file, as the system's dialogs do.
std::optional<std::string> ChoosePackagePath(const irr::scene::ISceneNode& node)
{
    ui::SaveDialog dialog;
    dialog.DefaultExt = "qvp";
    dialog.FileName = GetFileBaseName(node.getName());
    dialog.Filter = "网上模型数据(*.qvp)|*.qvp|所有文件(*.*)|*.*|";
    for (;;) {
        if (!dialog.Execute())
            return std::nullopt;
        if (ui::MayReplace({{dialog.FileName}, {}}, "操作提示：",
                           platform::win::HandleOf(QApplication::activeWindow())))
            return dialog.FileName;
    }
}

// Scene commands 5013 and 5119: the listed selection packed into a ".qvp" chosen in a save
// dialog (5013: the node's own model file unless the text is "0"; 5119: its mesh, then
// "command=SendQvpCount&SumCount=" 1, or 0 when nothing was written), or else every model file
// beside one picked in an open dialog (PackageModelFolder). Then the 3D window takes the focus.
void ModelPackageCommand(SceneSession& s, int id, std::string_view text)
{
    const bool counted = id == protocol::CommandCountedPackages;
    const bool nodeFile = !counted && text != "0";
    irr::scene::ISceneNode* node = s.selection.node;
    if (node && Listed(s.document.nodeList, node) && !Listed(s.document.structureList, node)) {
        if (const auto path = ChoosePackagePath(*node)) {
            const bool written = ExportModelPackage(*path, node, nodeFile, s.settings.packagePassword).written;
            // The host counts only a package that was written.
            if (counted)
                s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendQvpCount, "SumCount", written ? "1" : "0"));
        }
    } else {
        PackageModelFolder(s, counted, nodeFile);
    }
    s.window->FocusEngineWindow();
}

// The batch of ModelPackageCommand: each file of the picked file's extension in its folder
// is loaded and packed beside itself; 5119's (`counted`) become plain listed models and the
// host gets the count of packages written, the others are removed again. Ends with that
// count ("软件提示").
void PackageModelFolder(SceneSession& s, bool counted, bool nodeFile)
{
    ui::OpenDialog dialog;
    dialog.Filter = counted ? "(*.x)|*.x|" : "(*.c3d)|*.c3d|(*.3ds)|*.3ds|(*.x)|*.x|";
    if (!dialog.Execute())
        return;
    const std::string folder = GetFolderPart(dialog.FileName);
    int count = 0;
    for (const platform::fs::FolderEntry& entry :
         platform::fs::FindFiles(folder + "\\*" + GetFileExtension(dialog.FileName))) {
        if (entry.isFolder)
            continue;
        irr::scene::ISceneNode* node = s.LoadModelNode(folder + "\\" + entry.name);
        if (!node)
            continue;
        if (counted)
            quvavr::SetNodeKind(node, NodeKindModel);
        // Listed, so that the counted batch keeps it and the other can take it out cleanly.
        s.document.nodeList.push_back(node);
        const bool written =
            ExportModelPackage(folder + "\\" + GetFileBaseName(entry.name) + ".c3d", node, nodeFile, s.settings.packagePassword).written;
        if (!counted)
            s.UnregisterNode(node);
        if (written)
            ++count;
    }
    const std::string number = platform::text::FormatInt(count);
    if (counted)
        s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendQvpCount, "SumCount", number));
    static_cast<void>(ui::MessageBox("转换了:" + number + (counted ? "个文件." : "文件."), "软件提示", ui::Buttons::Ok,
                                     ui::Icon::Information, platform::win::HandleOf(QApplication::activeWindow())));
}

// Scene command 5089: the binary plan file at the path; nothing for an empty path.
void WritePlanFileCommand(SceneSession& s, std::string_view path)
{
    if (!path.empty())
        static_cast<void>(WritePlanFile(s.document, s.engine, path));
}

}  // namespace

std::span<const SessionCommandRow> PackageCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandPackModel, Runs<ForId<ModelPackageCommand, protocol::CommandPackModel>>, CommandEnd::Frame},
        {protocol::CommandCountedPackages, Runs<ForId<ModelPackageCommand, protocol::CommandCountedPackages>>, CommandEnd::Frame},
        {protocol::CommandWritePlanFile, Runs<WritePlanFileCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
