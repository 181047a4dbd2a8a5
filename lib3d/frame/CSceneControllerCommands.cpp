// The scene controller: the dispatchers of the scene commands and of the cabinet commands. Each
// case is one command; an id without a case ends with one new frame, as every command that
// changes the view does.
#include "lib3d/frame/CSceneController.h"
#include "platform/text/Numbers.h"

namespace lib3d {

bool CSceneController::SceneCommand(int id, [[maybe_unused]] std::string text)
{
    bool done = true;
    switch (id) {
    case 4107:  // delete the selection
        DeleteSelection();
        PostHostSelection("");
        break;
    case 5045:  // mirrors on models
        modelMirrorsEnabled = platform::text::ParseInt(text) == 1 ? 1 : 0;
        break;
    case 5082:  // only what stands in the camera's room
        sameRoomOnly = platform::text::ParseInt(text) == 1 ? 1 : 0;
        break;
    case 5120:  // make, dissolve and save user groups
    case 5121:
    case 5122:
    case 5123:
        GroupCommand(id, text);
        break;
    case 4216:  // save the scene text (with "1": ask where)
        done = SaveSceneCommand(text, true);
        break;
    case 5027:  // save a ".3dc" export / a ".cvr" scene file
    case 5061:
        done = SaveBinarySceneCommand(id, text);
        break;
    case 5065:  // open a ".cvr" scene file into the scene
        OpenSceneFileCommand(text);
        break;
    case 5092:  // the basic / render scene text
    case 5139:
        done = SaveSceneVariantCommand(id, text);
        break;
    case 5013:  // model packages
    case 5119:
        ModelPackageCommand(id, text);
        break;
    case 5089:  // the plan file; no frame
        WritePlanFileCommand(text);
        return true;
    case 5023:  // reports to the host
    case 5035:
    case 5038:
    case 5069:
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
    case 5166:  // save the scene text
        done = SaveSceneCommand(text, false);
        break;
    case 5161:  // the template scene text
        done = SaveSceneVariantCommand(id, text);
        break;
    default:
        break;
    }
    RenderFrame();
    return done;
}

}  // namespace lib3d
