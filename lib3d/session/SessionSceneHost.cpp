// The scene session as the host of the scene builders and writers.
#include "lib3d/session/SessionSceneHost.h"

#include "lib3d/cabinet/realise/WardrobeLoading.h"
#include "lib3d/scene/ViewSettings.h"
#include "lib3d/scene/LightPresets.h"
#include "lib3d/scene/walk/SceneDescription.h"
#include "lib3d/session/ModuleFolder.h"
#include "lib3d/session/NodeSizing.h"
#include "lib3d/session/OpeningCasings.h"
#include "lib3d/session/SceneSession.h"
#include "lib3d/session/SceneWindow.h"
#include "quvavr/EngineDevice.h"

namespace lib3d {

// Answers the scene builders and writers from one SceneSession, which the host refers to and does
// not own. Scene() hands a writer the session's data with this host as its call-back, and
// MakeSceneBuild does the same for a builder with whichever host it is given. The other methods
// forward to the session, its parts or library functions. Drawing, the view size and the seen
// nodes go through session_.window, so those calls need a window to be set.
SceneWrite SessionSceneHost::Scene()
{
    return SceneWrite{session_.document, session_.engine, *this, &session_.cabinet.Lists()};
}

irr::scene::ISceneNode* SessionSceneHost::LoadModel(std::string_view path)
{
    return loaded_ == LoadedModels::Selected ? session_.LoadModelNode(path) : session_.LoadUnselectedModelNode(path);
}

void SessionSceneHost::SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& size)
{
    // The qualifier is needed: a bare SetNodeSize would find this member first and call itself
    // without end.
    lib3d::SetNodeSize(node, size);
}

void SessionSceneHost::SelectNode(irr::scene::ISceneNode* node)
{
    session_.SetSelectedNode(node);
}

void SessionSceneHost::ClearSelection()
{
    session_.ClearSelection();
}

void SessionSceneHost::RenderFrame()
{
    session_.window->RenderFrame();
}

irr::core::dimension2di SessionSceneHost::ViewSize() const
{
    return session_.window->ViewPort().getSize();
}

void SessionSceneHost::KeepInitialView(const irr::scene::ICameraSceneNode& camera)
{
    session_.KeepInitialView(camera);
}

void SessionSceneHost::SetPackagePassword(std::string password)
{
    session_.settings.packagePassword = std::move(password);
}

irr::scene::ISceneNode* SessionSceneHost::CreateOpeningCasing(irr::scene::ISceneNode& opening,
                                                              std::string_view sectionFile, float frameWidth)
{
    // Qualified because the member hides the library function of the same name, which also takes
    // the session.
    return lib3d::CreateOpeningCasing(session_, opening, sectionFile, frameWidth, true);
}

irr::scene::ISceneNode* SessionSceneHost::CreateCasingNode(std::string_view sectionFile, float width, float height,
                                                           float casingWidth, float sectionHeight)
{
    return lib3d::CreateCasingNode(session_, sectionFile, width, height, casingWidth, sectionHeight, false, {}, {});
}

void SessionSceneHost::AddComposition(const CompositionRecord& record)
{
    (void)AddPlanComposition(session_.cabinet.Lists(), record, ModuleFolder);
}

bool SessionSceneHost::LoadSavedComposition(std::string_view record,
                                            const std::function<irr::scene::ISceneNode*(int savedId)>& nodeBySavedId)
{
    return LoadSavedWardrobe(session_.cabinet.Realiser(), record, nodeBySavedId, session_.document.scenePath,
                             ModuleFolder);
}

void SessionSceneHost::PostHostCommand(std::string text)
{
    session_.PostHostCommand(std::move(text));
}

irr::scene::ISceneNode* SessionSceneHost::FindFloorUnderPoint(const irr::core::vector3df& point) const
{
    return session_.FindFloorUnderPoint(point);
}

bool SessionSceneHost::IsNodeHidden(const irr::scene::ISceneNode* node) const
{
    return session_.IsNodeHidden(node);
}

std::vector<irr::scene::ISceneNode*> SessionSceneHost::CollectSeenNodes() const
{
    return session_.window->CollectSeenNodes();
}

irr::scene::ISceneNode* SessionSceneHost::FindFloorUnderNode(irr::scene::ISceneNode& node) const
{
    return session_.FindFloorUnderNode(node);
}

const Selection& SessionSceneHost::Selected() const
{
    // A reference to the live selection, not a snapshot: once SessionCabinetHost::DropSelection
    // has run, its node reads null.
    return session_.selection;
}

int SessionSceneHost::QuickState() const
{
    return session_.settings.quickState;
}

std::string_view SessionSceneHost::PlanText() const
{
    // The view holds no copy of the text, so a caller that needs it past a change of hostNote must
    // copy it first.
    return session_.hostChannel.hostNote;
}

std::span<const std::string> SessionSceneHost::UndoTexts() const
{
    // The span points into the undo vector itself. A RecordUndo may move the vector's storage and
    // UndoList::Clear frees it, so take the span afresh after either.
    return session_.undo.texts;
}

SceneBuild MakeSceneBuild(SceneSession& session, SceneHost& host)
{
    // `host` decides how the build's models load: SessionCabinetHost passes its own Unselected
    // one, so parts loaded through it leave the user's pick alone. MatLightByLast counts as on
    // only at exactly 1; another value gives false.
    return SceneBuild{.document = session.document,
                      .scene = session.engine->Scene(),
                      .services = host,
                      .moduleFolder = ModuleFolder,
                      .cameraFov = CameraFov,
                      .matLightByLast = MatLightByLast == 1,
                      .lightPresets = LightPresets};
}

}  // namespace lib3d
