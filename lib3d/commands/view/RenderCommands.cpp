// Scene command 4215: the scene written for the ray tracer and the render program started on
// it, from the program's "render" folder. This process's current folder is never changed.
#include "lib3d/formats/PovSceneExport.h"
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/commands/view/RenderRequest.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/process/Process.h"
#include "platform/raytracer/RenderControl.h"
#include "platform/ui/MessageBox.h"
#include "quvavr/EngineDevice.h"

#include <filesystem>

namespace lib3d {
namespace {

namespace ui = platform::ui;

// A render still open is closed first when the user agrees. False: this render does not start.
bool CloseEarlierRender(const std::filesystem::path& renderFolder)
{
    const auto pid = platform::raytracer::FindRunningRender(renderFolder);
    if (!pid)
        return true;
    const ui::Answer answer = ui::MessageBox({.text = "上一次渲染还没关闭，是否关闭后进行本次渲染?",
                                              .caption = "操作提示：",
                                              .icon = ui::Icon::Question,
                                              .buttons = ui::Buttons::YesNo});
    if (answer != ui::Answer::Yes)
        return false;
    if (platform::raytracer::CloseRunningRender(*pid, 5.0))
        return true;
    ui::MessageBox({.text = "渲染程序无法关闭。", .caption = "软件提示", .icon = ui::Icon::Information});
    return false;
}

// Scene command 4215: the render request text (empty: nothing)
// writes the ray tracer's scene and starts the render program on it, after closing an open
// one when the user agrees. False when the render did not start.
bool RenderCommand(SceneSession& s, std::string_view text)
{
    if (text.empty() || !s.engine)
        return true;
    const std::string programFolder = platform::fs::GetProgramFolder();
    const std::filesystem::path renderFolder = std::filesystem::path(programFolder) / "render";
    if (!CloseEarlierRender(renderFolder))
        return false;
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ShowMessage, "message", "正在处理模型数据..."));

    PovExportSettings settings;
    settings.softShadow = GetRecordValue("SoftShadow", text);
    settings.radiosity = GetRecordValue("Radiosity", text);
    if (settings.radiosity == "1")
        settings.radiosityBlock = RadiosityBlock(text);

    NodeArray chosen;
    if (GetRecordValue("RenderAll", text) != "0") {
        for (irr::scene::ISceneNode* node : s.document.nodeList) {
            if (!s.IsNodeHidden(node))
                chosen.push_back(node);
        }
    } else if (s.engine->Scene().getActiveCamera()) {
        chosen = s.window->CollectSeenNodes();
    } else {
        chosen = s.document.nodeList;
    }
    std::vector<PovExportNode> nodes;
    nodes.reserve(chosen.size());
    for (irr::scene::ISceneNode* node : chosen)
        nodes.push_back({node, IsBuiltMeshNode(s.document, *node)});

    PovExportScene scene{s.document, s.engine->Scene(), programFolder, s.settings.backgroundColour};
    if (!ExportPovScene(scene, settings, nodes))
        return false;  // no render of a scene that was not written

    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::ShowMessage, "message", "载入渲染数据..."));
    std::vector<std::string> arguments = platform::raytracer::SplitRenderOptions(GetRecordValue("options", text));
    arguments.push_back(platform::raytracer::SceneArgument((renderFolder / "render.qvr").string()));
    const std::string program = (renderFolder / platform::raytracer::kRenderProgram).string();
    if (platform::process::Start(program, arguments, renderFolder.string()))
        return true;
    ui::MessageBox({.text = "无法启动渲染程序。", .caption = "软件提示", .icon = ui::Icon::Information});
    return false;
}

}  // namespace

std::span<const SessionCommandRow> RenderCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandRender, MayRefuse<RenderCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
