// Cabinet commands that write what the 3D window shows: its picture and the scene texts.
#include "lib3d/commands/cabinet/CabinetCommandTable.h"
#include "lib3d/session/ScenePictures.h"
#include "lib3d/scenetext/SceneTextVariants.h"
#include "lib3d/scenetext/SceneTextWriter.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "lib3d/session/SessionSceneHost.h"

#include "platform/ui/MessageBox.h"

namespace lib3d {

namespace {

// 5156: the picture draws frames of its own; no common frame.
void ViewPictureFileCommand(CabinetCommandContext& c, std::string_view path)
{
    c.session.pictures->SaveViewPicture(path);
}

// 5161: the template scene text of a record with "Qv3dFile", "RenderAll" and "CopyMat"; an
// empty text does nothing.
bool TemplateSceneTextCommand(CabinetCommandContext& c, std::string_view text)
{
    if (text.empty())
        return true;
    const SceneVariantRequest read = ReadSceneVariantRequest(text);
    return SaveSceneTemplateText(SessionSceneHost(c.session).Scene(), read.path, read.allNodes, read.copyMode);
}

// 5166: the scene text at the path; an empty path does nothing. The automatic backup sends it
// every five minutes and tells a failed save once by MainCommand's 0: the writer's own boxes
// would come back with every backup on a full disk. The side files a save leaves out are told
// all the same, as the save rules them. The host's saves ask about every file they replace,
// the plan beside the scene too, so the writer asks nothing more: a quiet No would keep the
// plan of an older save beside the new scene.
bool SaveSceneTextCommand(CabinetCommandContext& c, std::string_view path)
{
    if (path.empty())
        return true;
    LeftOutSideFileNotice leftOut;
    bool saved = false;
    {
        const platform::ui::QuietMessageBoxes quiet;
        saved = SaveSceneText(SessionSceneHost(c.session).Scene(), path, PlanFileReplace::Replace);
    }
    leftOut.Tell();
    return saved;
}

}  // namespace

std::span<const CabinetCommandRow> CabinetSceneFileRows()
{
    static constexpr CabinetCommandRow rows[] = {
        {protocol::CommandViewPictureFile, Runs<ViewPictureFileCommand>, CommandEnd::NoFrame},
        {protocol::CommandTemplateSceneText, MayRefuse<TemplateSceneTextCommand>, CommandEnd::NoFrame},
        {protocol::CommandCabinetSaveSceneText, MayRefuse<SaveSceneTextCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
