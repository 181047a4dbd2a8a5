// What scene building and writing ask of the program around the scene, in one interface: model
// loading and sizing, the selection, the host channel, the view, the rooms' floors, opening
// casings, the plan's wardrobes and the session's state the writers record. The scene session
// implements it; tests fake it.
#pragma once

#include "lib3d/scene/Selection.h"

#include <ICameraSceneNode.h>
#include <ISceneNode.h>
#include <dimension2d.h>
#include <vector3d.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

// A whole wardrobe of a plan ("整体衣柜"): its template, plan name and where and how large it
// stands.
struct CompositionRecord {
    std::string planName;            // "qv2dname"
    std::string xmlFile;             // "XmlFile"
    irr::core::vector3df position;   // scene units (-0.2 xpos, 0.01 zpos, 0.2 ypos)
    double rotation = 0.0;           // "rot", degrees
    double width = 0.0;              // mm: 20 * "width"
    double height = 0.0;             // mm: "zheight"
    double depth = 0.0;              // mm: 20 * "length"
};

class SceneHost {
public:
    virtual ~SceneHost() = default;

    // ---- Building ----
    // The model file (a path text of the system) as a new node named by the path, not listed;
    // null when it cannot be loaded (the loader tells the user itself).
    virtual irr::scene::ISceneNode* LoadModel(std::string_view path) = 0;
    // `SetNodeSize`: scales the node so that its box gets the extents (width, height, depth).
    virtual void SetNodeSize(irr::scene::ISceneNode& node, const irr::core::vector3df& size) = 0;
    // The selection becomes the node.
    virtual void SelectNode(irr::scene::ISceneNode* node) = 0;
    // No node stays selected, and the host is told of the empty selection.
    virtual void ClearSelection() = 0;
    // Draws a frame of the scene as it stands.
    virtual void RenderFrame() = 0;
    // The view's size in pixels (0 by 0 before it has one).
    [[nodiscard]] virtual irr::core::dimension2di ViewSize() const = 0;
    // The camera's eye, target and field of view become those the view returns to.
    virtual void KeepInitialView(const irr::scene::ICameraSceneNode& camera) = 0;
    // The password of the model packages that the scene names.
    virtual void SetPackagePassword(std::string password) = 0;
    // `CreateOpeningCasing`: the casing round a door or window node from the section file, the
    // frame width in scene units; null: no casing.
    virtual irr::scene::ISceneNode* CreateOpeningCasing(irr::scene::ISceneNode& opening, std::string_view sectionFile,
                                                        float frameWidth) = 0;
    // `CreateCasingNode` for an opening without a model: a door casing (open at the floor) for an
    // opening `width` by `height`, its section `casingWidth` by `sectionHeight`, at the origin and
    // not listed; null: no casing.
    virtual irr::scene::ISceneNode* CreateCasingNode(std::string_view sectionFile, float width, float height,
                                                     float casingWidth, float sectionHeight) = 0;
    // A plan's wardrobe, loaded from its template and kept to be realised when the walk is done;
    // nothing when the template does not load.
    virtual void AddComposition(const CompositionRecord& record) = 0;
    // `LoadSavedWardrobe`: a saved composition record rebuilt in the scene; its wall is the node
    // the lookup gives for the saved handle. False when nothing was realised.
    virtual bool LoadSavedComposition(std::string_view record,
                                      const std::function<irr::scene::ISceneNode*(int savedId)>& nodeBySavedId) = 0;

    // ---- Building and writing ----
    // Posts a host text ("command=LoadProgress&Percent=..").
    virtual void PostHostCommand(std::string text) = 0;
    // `FindFloorUnderPoint`: the floor node under the point, or null.
    [[nodiscard]] virtual irr::scene::ISceneNode* FindFloorUnderPoint(const irr::core::vector3df& point) const = 0;

    // ---- Writing ----
    // Whether the view hides the node (all its materials hidden, or a ceiling in the top view).
    [[nodiscard]] virtual bool IsNodeHidden(const irr::scene::ISceneNode* node) const = 0;
    // The nodes the frame would draw for the active camera.
    [[nodiscard]] virtual std::vector<irr::scene::ISceneNode*> CollectSeenNodes() const = 0;
    // The floor under the node (behind its front when none lies under its centre); null for none.
    [[nodiscard]] virtual irr::scene::ISceneNode* FindFloorUnderNode(irr::scene::ISceneNode& node) const = 0;
    // The selection, the quick state, the plan text the host sent with the scene and the undo
    // records, newest last.
    [[nodiscard]] virtual const Selection& Selected() const = 0;
    [[nodiscard]] virtual int QuickState() const = 0;
    [[nodiscard]] virtual std::string_view PlanText() const = 0;
    [[nodiscard]] virtual std::span<const std::string> UndoTexts() const = 0;
};

}  // namespace lib3d
