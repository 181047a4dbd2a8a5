// The view a scene built again from its plan takes back from the work kept when the host left it.
#include "lib3d/commands/files/KeptViewRestore.h"

#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/commands/view/Background.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/NodeLookups.h"
#include "lib3d/scene/SceneCameras.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/models/CameraNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/session/SceneSession.h"
#include "platform/fs/Files.h"
#include "protocol/NestedRecord.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"
#include "quvavr/SceneExtras.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace lib3d {

namespace {

// Carries cameras, sky picture and scene lights from kept text records over to a scene that has
// just been built. RestoreKeptView is the way in: it runs the camera step, then the sky step and,
// when asked, the light step, which change the session's document and the engine's scene in place.
// Cameras find their partner by name, lights by their place in the list. A record without a
// partner gets a new node; a built light left without a record is removed, while a built camera
// left over stays.
constexpr float KeptCameraFarValue = 100000.0f;  // as the scene text loader makes cameras

float RecordNumber(std::string_view record, std::string_view key)
{
    return static_cast<float>(ParseRecordNumber(GetRecordValueExact(key, record)));
}

// A camera of the kept record that the build did not make, with the settings of a placed
// camera's Info when the record has one.
irr::scene::ICameraSceneNode* MakeKeptCamera(irr::scene::ISceneManager& scene, std::string_view record,
                                             const irr::core::vector3df& eye, const irr::core::vector3df& target)
{
    irr::scene::ICameraSceneNode* camera = CreateCameraNode(scene, eye, target);
    camera->setName(GetRecordValueExact("camname", record).c_str());
    camera->setFarValue(KeptCameraFarValue);
    if (const std::string packed = GetRecordValueExact("info", record); !packed.empty()) {
        // The info value is a whole record packed into one field, so it has to be unpacked before
        // Width and Height can be looked up in it.
        const std::string info = protocol::UnpackProductRecord(packed);
        quvavr::SetNodeText(camera, "Info", info);
        const double width = ParseRecordNumber(GetRecordValue("Width", info));
        const double height = ParseRecordNumber(GetRecordValue("Height", info));
        // Both numbers must be above zero, which also rules out a division by zero; otherwise the
        // camera keeps the aspect ratio it was created with. Width 800 and Height 600 give 1.333.
        if (width > 0 && height > 0)
            camera->setAspectRatio(static_cast<float>(width / height));
    }
    return camera;
}

void RestoreCameras(SceneSession& s, const TextList& records)
{
    irr::scene::ISceneManager& scene = s.engine->Scene();
    // Collected before the loop creates anything, so a camera made for one record cannot be
    // matched by a later record of the same name.
    std::vector<irr::scene::ICameraSceneNode*> built;
    for (irr::scene::ISceneNode* node : CollectCameraNodes(*scene.getRootSceneNode()))
        if (irr::scene::ICameraSceneNode* camera = AsCamera(node))
            built.push_back(camera);
    irr::scene::ICameraSceneNode* const activeBefore = scene.getActiveCamera();
    irr::scene::ICameraSceneNode* lookedThrough = nullptr;
    for (const std::string& record : records) {
        const irr::core::vector3df eye = PlacementToScene(
            {RecordNumber(record, "xpos"), RecordNumber(record, "ypos"), RecordNumber(record, "zpos")});
        const irr::core::vector3df target = PlacementToScene(
            {RecordNumber(record, "xpost"), RecordNumber(record, "ypost"), RecordNumber(record, "zpost")});
        const std::string name = GetRecordValueExact("camname", record);
        irr::scene::ICameraSceneNode* camera = nullptr;
        for (irr::scene::ICameraSceneNode*& own : built)
            if (own && name == own->getName()) {
                // The matched entry is emptied so that one built camera serves one record. With
                // two built cameras of the same name, the first record of that name takes the
                // first, the second takes the second, and a third record gets a new camera.
                camera = std::exchange(own, nullptr);
                break;
            }
        if (camera) {
            camera->setPosition(eye);
            camera->setTarget(target);
        } else {
            camera = MakeKeptCamera(scene, record, eye, target);
        }
        if (!camera->isOrthogonal())
            camera->setFOV(RecordNumber(record, "fov"));
        // If several records are marked active, the last one wins.
        if (GetRecordValueExact("active", record) == "1")
            lookedThrough = camera;
    }
    // A camera made active only because it was made gives the view back.
    scene.setActiveCamera(lookedThrough ? lookedThrough : activeBefore);
    if (lookedThrough && lookedThrough != s.document.topCamera)
        s.document.mainCamera = lookedThrough;
    // Done even when no record was active, because a record may have moved the main camera and the
    // initial view has to follow it.
    if (const irr::scene::ICameraSceneNode* main = s.document.mainCamera)
        s.KeepInitialView(*main);
}

void RestoreSky(SceneSession& s, const std::string& picture)
{
    // A picture that is no longer on disk leaves the sky as the build made it.
    if (picture.empty() || !platform::fs::Exists(picture))
        return;
    irr::scene::ISceneNode* sky = s.document.skyBox;
    // The sky already shows this picture, so setting the background again is skipped.
    if (sky && sky->getMaterialCount() > 0 && TextureName(sky->getMaterial(0).getTexture(0)) == picture)
        return;
    SetSceneBackground(s, picture);
}

// A light on no node and of no plan object: the scene's own, not a lamp's or a room's.
bool IsSceneLightRecord(std::string_view record)
{
    return GetRecordValueExact("parent", record).empty() && GetRecordValueExact("NodeID", record).empty()
           && GetRecordValueExact("qv2dname", record).empty();
}

// The built scene's counterpart to IsSceneLightRecord. Both tests have to pick out the same kind
// of light, because the pairing that follows goes by order alone.
bool IsSceneLight(const SceneLight& light, const irr::scene::ISceneNode& root)
{
    const irr::scene::ISceneNode* parent = light.node->getParent();
    return (!parent || parent == &root) && quvavr::GetNodeText(light.node.get(), "Qv2dName").empty();
}

// The kept scene lights, in order, take the build's own, in order (which keep their names), the
// build's lights left over go, the kept ones left over are made.
void RestoreSceneLights(SceneSession& s, const TextList& records)
{
    irr::scene::ISceneManager& scene = s.engine->Scene();
    const irr::scene::ISceneNode& root = *scene.getRootSceneNode();
    // These are views into the strings of `records`, which therefore must stay unchanged until the
    // last light is made.
    std::vector<std::string_view> kept;
    for (const std::string& record : records)
        if (IsSceneLightRecord(record))
            kept.push_back(record);
    std::vector<irr::scene::ILightSceneNode*> own;
    for (const SceneLight& light : s.document.lights)
        if (IsSceneLight(light, root))
            own.push_back(light.node.get());
    // With 3 kept and 2 built lights, 2 are paired and the third is created; with 1 kept and 3
    // built, 1 is paired and 2 are removed.
    const std::size_t paired = std::min(kept.size(), own.size());
    for (std::size_t i = 0; i < paired; ++i) {
        // The node was taken from this same list and nothing has been erased yet, so the lookup
        // finds its entry.
        SceneLight& light = *FindSceneLight(s.document.lights, own[i]);
        ApplyLightRecord(light, kept[i]);
        light.record.Direction = RecordDirection(kept[i]);
        // Refreshed last, once the record's values and the direction are both in place.
        RefreshSceneLight(light);
    }
    const std::vector<irr::scene::ILightSceneNode*> leaving(own.begin() + static_cast<std::ptrdiff_t>(paired), own.end());
    for (irr::scene::ILightSceneNode* light : leaving) {
        // Cleared before the node is removed, so that the document does not go on pointing at a
        // light that has left the scene.
        if (light == s.document.mainLight)
            s.document.mainLight = nullptr;
        s.engine->Extras().RemoveNode(light);
    }
    s.document.lights.EraseIf([&leaving](const SceneLight& light) {
        return std::ranges::find(leaving, light.node.get()) != leaving.end();
    });
    for (std::size_t i = paired; i < kept.size(); ++i)
        static_cast<void>(CreateLightFromRecord(scene, s.document.lights, kept[i], nullptr));
}

}  // namespace

void RestoreKeptView(SceneSession& s, const KeptSceneWork& kept, bool lights)
{
    // The steps below use the engine without testing it again, so this check has to stay in front
    // of them.
    if (!s.engine || kept.nodeRecords.empty())
        return;
    RestoreCameras(s, kept.cameraRecords);
    RestoreSky(s, kept.background);
    if (lights)
        RestoreSceneLights(s, kept.lightRecords);
}

}  // namespace lib3d
