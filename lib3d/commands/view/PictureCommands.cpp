// The printing and the small scene commands around pictures and counts (key help, closing the
// device, face and vertex counts, the VemoNum count, wall brightness, the view copy with a room's
// part counts, clearing the scene, day or night lights, the baked-scene state, the map inset's
// corner).
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/session/SceneViewLayout.h"
#include "lib3d/session/ScenePictures.h"

#include "lib3d/commands/SoftwareNotice.h"
#include "lib3d/commands/reports/ProductListReport.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/WindowLights.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "lib3d/scenetext/SceneFileWriter.h"
#include "lib3d/session/SceneWindow.h"
#include "lib3d/session/SessionSceneHost.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "protocol/HostProtocol.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <string>

namespace lib3d {

namespace {

namespace ui = platform::ui;

constexpr const char* KeyHelpText =
    "方 向 键-移动视图\n"
    "鼠标左键-移动视图\n"
    "鼠标右键-选择和水平移动物体\n"
    "鼠标中键-垂直移动物体\n"
    "home键  -顶视图放大\n"
    "end键   -顶视图缩小\n"
    "v键     -线框显示模式切换\n"
    "b键     -取消背景图像\n"
    "c键     -顶视图选择相机\n"
    "t键     -顶视图选择相机目标";

// Scene commands 4102 to 4105, 5012, 5022, 5029, 5037, 5040, 5094, 5134 and 5135: printing,
// key help, closing the device, counts, wall brightness, the view copy with a room's part
// counts, clearing the scene, day or night lights, the baked-scene state, the map corner.
CommandEnd RunPrintSetup(SceneSession& s)
{
    s.pictures->SetUpPrinter();
    return CommandEnd::Frame;
}

// The printed frame is the view but for the map inset: the view is drawn again only with it.
CommandEnd RunPrint(SceneSession& s, std::string_view text)
{
    const int mapBefore = s.viewOptions.mapMode;
    s.viewOptions.mapMode = 0;
    s.pictures->PrintView(text);
    s.viewOptions.mapMode = mapBefore;
    return mapBefore != 0 ? CommandEnd::Frame : CommandEnd::NoFrame;
}

CommandEnd RunHelp(SceneSession& s)
{
    ShowSoftwareNotice(KeyHelpText);
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunQuitViewer(SceneSession& s)
{
    if (s.engine)
        s.engine->Device().closeDevice();
    s.viewLayout->CloseViewerWindow();
    return CommandEnd::NoFrame;
}

CommandEnd RunSceneCounts(SceneSession& s, std::string_view text)
{
    const bool listed = Listed(s.document.nodeList, s.selection.node);
    if (text.empty())
        ShowSoftwareNotice("场景总面数=" + platform::text::FormatInt(s.TotalPolygonCount()));
    else if (text == "1" && listed)
        ShowSoftwareNotice("物体面数=" + platform::text::FormatInt(GetNodePolyCount(s.selection.node)));
    else if (text == "2" && listed)
        ShowSoftwareNotice("物体顶点数=" + platform::text::FormatInt(GetNodeVertexCount(s.selection.node)));
    return CommandEnd::Frame;
}

CommandEnd RunVemoCount(SceneSession& s)
{
    long long count = 0;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        const std::string number = quvavr::GetNodeText(node, "VemoNum");
        if (*node->getName() != '\0' && !number.empty())
            count += platform::text::ParseInt(number);
    }
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::VemoNum, "count", platform::text::FormatInt(count)));
    return CommandEnd::NoFrame;
}

CommandEnd RunWallBrightness(SceneSession& s)
{
    ui::ColorDialog dialog;
    dialog.Color = {128, 128, 128};
    if (dialog.Execute()) {
        for (irr::scene::ISceneNode* node : s.document.structureList) {
            const auto materials = quvavr::NodeMaterials(node);
            if (quvavr::GetNodeKind(node) != NodeKindWall || materials.empty())
                continue;
            irr::video::SColor& emissive = materials[0].EmissiveColor;
            emissive.setRed(dialog.Color.r);
            emissive.setGreen(dialog.Color.g);
            emissive.setBlue(dialog.Color.b);
        }
    }
    s.window->FocusEngineWindow();
    return CommandEnd::Frame;
}

CommandEnd RunViewCopyAndCounts(SceneSession& s, std::string_view text)
{
    s.pictures->CopyViewWithoutMap(1);
    s.PostHostCommand(ReportPartsCountByRoom(s.document, text, true, CompositionReportLines(s)));
    // The copy's frame is the view but for the map inset: the view is drawn again only with it.
    return s.viewOptions.mapMode != 0 ? CommandEnd::Frame : CommandEnd::NoFrame;
}

CommandEnd RunClearWholeScene(SceneSession& s)
{
    // Through the one clearing path, which keeps the named meshes for the next loads.
    s.window->ClearScene();
    return CommandEnd::NoFrame;
}

CommandEnd RunDayNight(SceneSession& s, std::string_view text)
{
    if (s.engine) {
        SessionSceneHost host(s);
        SceneBuild build = MakeSceneBuild(s, host);
        AddWindowLights(build, platform::text::ParseInt(text));
    }
    return CommandEnd::Frame;
}

CommandEnd RunBakeState(SceneSession& s)
{
    const bool baked = s.HasSwitchedMaterials();
    s.document.sceneMode = baked ? 8 : 1;
    if (baked)
        MoveObjectsEnabled = 0;
    s.PostHostCommand(protocol::HostEventText(protocol::HostEvent::SendBakeState, "BakedScene", baked ? "1" : "0"));
    return CommandEnd::Frame;
}

CommandEnd RunMapCorner(SceneSession& s, std::string_view text)
{
    MapCorner = platform::text::ParseInt(text);
    const irr::core::recti viewPort = s.window->ViewPort();
    const int width = s.viewOptions.mapBoxWidth;
    const int height = s.viewOptions.mapBoxHeight;
    irr::core::recti& box = s.viewOptions.mapBox;
    switch (MapCorner) {
    case 0:
        box = irr::core::recti(viewPort.LowerRightCorner.X - width, viewPort.UpperLeftCorner.Y,
                               viewPort.LowerRightCorner.X, viewPort.UpperLeftCorner.Y + height);
        break;
    case 1:
        box = irr::core::recti(0, 0, width, height);
        break;
    default:
        box = irr::core::recti(0, 0, 0, 0);
        break;
    }
    return CommandEnd::Refused;
}

}  // namespace

std::span<const SessionCommandRow> PictureCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandPrintSetup, Answers<RunPrintSetup>, CommandEnd::Frame},
        {protocol::CommandPrint, Answers<RunPrint>, CommandEnd::Frame},
        {protocol::CommandHelp, Answers<RunHelp>, CommandEnd::Frame},
        {protocol::CommandQuitViewer, Answers<RunQuitViewer>, CommandEnd::Frame},
        {protocol::CommandSceneCounts, Answers<RunSceneCounts>, CommandEnd::Frame},
        {protocol::CommandVemoCount, Answers<RunVemoCount>, CommandEnd::Frame},
        {protocol::CommandWallBrightness, Answers<RunWallBrightness>, CommandEnd::Frame},
        {protocol::CommandViewCopyAndCounts, Answers<RunViewCopyAndCounts>, CommandEnd::Frame},
        {protocol::CommandClearWholeScene, Answers<RunClearWholeScene>, CommandEnd::Frame},
        {protocol::CommandDayNight, Answers<RunDayNight>, CommandEnd::Frame},
        {protocol::CommandBakeState, Answers<RunBakeState>, CommandEnd::Frame},
        {protocol::CommandMapCorner, Answers<RunMapCorner>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
