// The scene controller: printing and the small scene commands around pictures and counts
// (key help, closing the device, face and vertex counts, the VemoNum count, wall brightness,
// the view copy with a room's part counts, clearing the scene, day or night lights, the
// baked-scene state, the map inset's corner).
#include "lib3d/frame/CSceneController.h"

#include "lib3d/frame/SoftwareNotice.h"
#include "lib3d/frame/CSceneControllerBuilders.h"
#include "lib3d/frame/EngineWindow.h"
#include "lib3d/frame/viewer/ViewerWindow.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/models/WindowLights.h"
#include "lib3d/scene/reports/PartsCountReport.h"
#include "lib3d/scenetext/SceneFileWriter.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "quvavr/NodeFields.h"

#include <string>

namespace lib3d {

namespace {

namespace ui = platform::ui;

// Runs one small command per call: a single switch picks the case by id, does the work on the
// controller's own state and answers with a CommandEnd. Cases that break, and ids without a case,
// end in CommandEnd::Frame; quitting, the VemoNum count and clearing the scene return NoFrame, and
// the map corner returns Refused. Results leave either as a notice on screen or as a text posted
// to the host, so a case that shows nothing may still have sent something.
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

}  // namespace

CSceneController::CommandEnd CSceneController::PictureCommand(int id, std::string_view text)
{
    switch (id) {
    case CommandPrintSetup:
        SetUpPrinter();
        break;
    case CommandPrint: {
        // The frame is drawn with map mode 0 before PrintView runs, and the earlier mode is put
        // back afterwards, so printing leaves the user's inset setting as it was.
        const int mapBefore = viewOptions.mapMode;
        viewOptions.mapMode = 0;
        RenderFrame();
        PrintView(text);
        viewOptions.mapMode = mapBefore;
        break;
    }
    case CommandHelp:
        ShowSoftwareNotice(KeyHelpText);
        FocusEngineWindow();
        break;
    case CommandQuitViewer:
        if (engine)
            engine->Device().closeDevice();
        // The stand-alone viewer's loop ends with its window.
        if (EngineWindow* window = GetEngineWindow(); window && qobject_cast<ViewerWindow*>(window->window()))
            window->window()->close();
        return CommandEnd::NoFrame;
    case CommandSceneCounts: {
        // The selection is counted only while it is still in the node list. Text "1" or "2"
        // without a listed selection shows nothing, while the empty text needs no selection.
        const bool listed = Listed(document.nodeList, selection);
        if (text.empty())
            ShowSoftwareNotice("场景总面数=" + platform::text::FormatInt(TotalPolygonCount()));
        else if (text == "1" && listed)
            ShowSoftwareNotice("物体面数=" + platform::text::FormatInt(GetNodePolyCount(selection)));
        else if (text == "2" && listed)
            ShowSoftwareNotice("物体顶点数=" + platform::text::FormatInt(GetNodeVertexCount(selection)));
        break;
    }
    case CommandVemoCount: {
        long long count = 0;
        for (irr::scene::ISceneNode* node : document.nodeList) {
            const std::string number = quvavr::GetNodeText(node, "VemoNum");
            // Nodes without a name or without the field are left out: named nodes with "2" and "3"
            // and an unnamed one with "4" give 5.
            if (*node->getName() != '\0' && !number.empty())
                count += platform::text::ParseInt(number);
        }
        PostHostCommand(HostEventText(HostEvent::VemoNum, "count", platform::text::FormatInt(count)));
        return CommandEnd::NoFrame;
    }
    case CommandWallBrightness: {
        ui::ColorDialog dialog;
        // The dialog opens at middle grey, not at the walls' present colour, and cancelling it
        // changes no wall.
        dialog.Color = {128, 128, 128};
        if (dialog.Execute()) {
            for (irr::scene::ISceneNode* node : document.structureList) {
                const auto materials = quvavr::NodeMaterials(node);
                // The check for an empty material list must come before materials[0] is used.
                if (quvavr::GetNodeKind(node) != NodeKindWall || materials.empty())
                    continue;
                // Only the first material of a wall is changed, and its alpha keeps its value.
                irr::video::SColor& emissive = materials[0].EmissiveColor;
                emissive.setRed(dialog.Color.r);
                emissive.setGreen(dialog.Color.g);
                emissive.setBlue(dialog.Color.b);
            }
        }
        FocusEngineWindow();
        break;
    }
    case CommandViewCopyAndCounts:
        CopyViewWithoutMap(1);
        PostHostCommand(ReportPartsCountByRoom(document, text, true));
        break;
    case CommandClearWholeScene:
        // Through the one clearing path, which keeps the named meshes for the next loads.
        ClearScene();
        return CommandEnd::NoFrame;
    case CommandDayNight:
        if (engine) {
            ControllerSceneServices services(*this);
            SceneBuild build = MakeSceneBuild(*this, services);
            AddWindowLights(build, platform::text::ParseInt(text));
        }
        break;
    case CommandBakeState: {
        // A baked scene gets mode 8 and stops objects from being moved. The other branch sets mode
        // 1 but leaves MoveObjectsEnabled as it is.
        const bool baked = HasSwitchedMaterials();
        document.sceneMode = baked ? 8 : 1;
        if (baked)
            MoveObjectsEnabled = 0;
        PostHostCommand(HostEventText(HostEvent::SendBakeState, "BakedScene", baked ? "1" : "0"));
        break;
    }
    case CommandMapCorner: {
        // The corner is kept in MapCorner because FollowViewSize reads it to place the inset again
        // after a resize.
        MapCorner = platform::text::ParseInt(text);
        const int width = viewOptions.mapBoxWidth;
        const int height = viewOptions.mapBoxHeight;
        irr::core::recti& box = viewOptions.mapBox;
        switch (MapCorner) {
        case 0:
            // The inset sits in the upper right: with a view port from x 0 to 800 and a box width
            // of 200 it spans 600 to 800.
            box = irr::core::recti(viewPort.LowerRightCorner.X - width, viewPort.UpperLeftCorner.Y,
                                   viewPort.LowerRightCorner.X, viewPort.UpperLeftCorner.Y + height);
            break;
        case 1:
            box = irr::core::recti(0, 0, width, height);
            break;
        // Other numbers give a box without area.
        default:
            box = irr::core::recti(0, 0, 0, 0);
            break;
        }
        return CommandEnd::Refused;
    }
    default:
        break;
    }
    return CommandEnd::Frame;
}

}  // namespace lib3d
