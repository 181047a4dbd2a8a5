// The scene's content number and the commands that leave the content as it is.
#include "lib3d/session/SceneRevision.h"

#include "protocol/HostProtocol.h"

#include <algorithm>
#include <array>

namespace lib3d {

void SceneRevision::Settle(std::size_t undoDepth, bool undoCommand)
{
    if (undoDepth < steps.size()) {
        // Taken back alone, the operation leaves the scene as it was before it.
        const bool restored =
            undoCommand && !pending && undoDepth + 1 == steps.size() && steps.back().after == current;
        current = restored ? steps.back().before : Next();
        steps.resize(undoDepth);
    } else if (undoDepth > steps.size() || pending) {
        const std::uint64_t before = current;
        current = Next();
        // Where one change made several records, taking back the last of them alone gives a
        // state no number stood for.
        for (std::uint64_t from = before; steps.size() < undoDepth; from = Next())
            steps.push_back({from, current});
    }
    pending = false;
}

bool CommandKeepsSceneContent(int id)
{
    using namespace protocol;
    // Cameras, zoom and the view's own switches; selection; reports to the host; copies of the
    // scene, its pictures and its models written elsewhere; options the host sets; the host's
    // exchange around a switch of views.
    static constexpr std::array ids{
        CommandPrintSetup, CommandPrint, CommandHelp, CommandCameraView, CommandTopView, CommandSelectByName,
        CommandAxisView, CommandZoomIn, CommandZoomOut, CommandSaveSceneText, CommandRender,
        CommandSelectionLock, CommandDropOption5014, CommandDropOption5016, CommandAutoAlign, CommandWalkThrough,
        CommandModelMirrors,
        CommandHostNote, CommandSaveOutline, CommandExportModel, CommandCameraReport, CommandSceneCounts,
        CommandPackModel, CommandViewStep, CommandVemoCount, CommandSceneChanges, CommandShowMap,
        CommandSave3dcScene, CommandSelectionProduct, CommandModelFilesTo, CommandViewCopyAndCounts,
        CommandGoodsList, CommandViewDragMode, CommandSaveCvrScene, CommandParallelView, CommandOrbitStep,
        CommandRoomSubParts, CommandKeptSceneWork, CommandLightLimitOff, CommandSameRoomOnly,
        CommandReportLampLight, CommandEmptyRecordCaches, CommandWritePlanFile, CommandBasicSceneText,
        CommandLookThrough, CommandCameraList, CommandSelectByHandle, CommandTargetCamera, CommandResizeView,
        CommandMoveCamera, CommandSaveSelectionMaterials, CommandWallPositionReport, CommandSaveSceneMaterials,
        CommandViewPicture, CommandSurfaceOutline, CommandCountedPackages, CommandSaveGroup, CommandDragStyle,
        CommandRenderSceneText, CommandViewPictureFile, CommandTemplateSceneText, CommandRoomShellThumbnail,
        CommandThumbnailWithoutShell, CommandCabinetSaveSceneText, CommandBayPosition, CommandSaveSelectedModel,
        CommandCabinetsXml, CommandSalesCompose, CommandSaveCabinetGroup, CommandSceneBom, CommandProjectXml,
        CommandComposeInfo, CommandReportGroup, CommandSaveModule, CommandSaveWholeCabinet, CommandCameraAtNode,
        CommandMarkNode, CommandSceneRevision, CommandHoldSideFiles, CommandReleaseSideFiles,
    };
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace lib3d
