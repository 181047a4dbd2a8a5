// The scene controller: the dispatchers of the scene commands and of the cabinet commands. Each
// case is one command; an id without a case ends with one new frame, as every command that
// changes the view does.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/records/HostProtocol.h"
#include "platform/text/Numbers.h"

namespace lib3d {

bool CSceneController::SceneCommand(int id, [[maybe_unused]] std::string text)
{
    bool done = true;
    switch (id) {
    case CommandDeleteSelection:
        DeleteSelection();
        PostHostSelection("");
        break;
    case CommandModelMirrors:
        modelMirrorsEnabled = platform::text::ParseInt(text) == 1 ? 1 : 0;
        break;
    case CommandSameRoomOnly:  // only what stands in the camera's room
        sameRoomOnly = platform::text::ParseInt(text) == 1 ? 1 : 0;
        break;
    case CommandMakeGroup:
    case CommandDissolveGroup:
    case CommandSaveGroup:
    case CommandEditGroup:
        GroupCommand(id, text);
        break;
    case CommandSaveSceneText:
        done = SaveSceneCommand(text, true);
        break;
    case CommandSave3dcScene:
    case CommandSaveCvrScene:
        done = SaveBinarySceneCommand(id, text);
        break;
    case CommandOpenSceneFile:
        OpenSceneFileCommand(text);
        break;
    case CommandBasicSceneText:
    case CommandRenderSceneText:
        done = SaveSceneVariantCommand(id, text);
        break;
    case CommandRender:
        if (!RenderCommand(text))
            return false;  // kept the open render, or nothing was started
        break;
    case CommandPackModel:
    case CommandCountedPackages:
        ModelPackageCommand(id, text);
        break;
    case CommandWritePlanFile:  // no frame
        WritePlanFileCommand(text);
        return true;
    case CommandBuildHouse:  // no frame
    case CommandSaveHouse:
    case CommandSaveSelectionMaterials:
    case CommandSaveSceneMaterials:
        ExchangeFileCommand(id, text);
        return true;
    case CommandApplySceneMaterials:
        ExchangeFileCommand(id, text);
        break;
    case CommandSceneChanges:
    case CommandSelectionProduct:
    case CommandGoodsList:
    case CommandRoomSubParts:
        if (!SceneReportCommand(id, text))
            return false;
        break;
    default:
        break;
    }
    RenderFrame();
    return done;
}

bool CSceneController::CabinetCommand(int id, [[maybe_unused]] std::string text)
{
    bool done = true;
    switch (id) {
    case CommandCabinetSaveSceneText:
        done = SaveSceneCommand(text, false);
        break;
    case CommandTemplateSceneText:
        done = SaveSceneVariantCommand(id, text);
        break;
    default:
        break;
    }
    RenderFrame();
    return done;
}

}  // namespace lib3d
