// `CObjectMaterialDlg`, "物体材质": the materials of one node, slot by slot. Every change goes
// into the node's material at once and the view is redrawn, so the dialog has no apply step.
// Controls are named by their template ids (objectName).
#pragma once

#include "platform/ui/UiTypes.h"

#include <ISceneNode.h>
#include <IVideoDriver.h>

#include <functional>

namespace lib3d {

struct SceneDocument;

class CObjectMaterialDlg {
public:
    // The node's materials are copied into the document's edited materials and texture names;
    // `redraw` draws the view after a change.
    CObjectMaterialDlg(SceneDocument& document, irr::scene::ISceneNode& node, int slot, std::function<void()> redraw,
                       irr::video::IVideoDriver* driver);

    // Ok only through "分解子物体" (with SplitRequested and the slot then current); "确定" and
    // closing end with Cancel. Both keep every change made.
    platform::ui::ModalResult DoModal();

    int currentSlot = 0;
    bool SplitRequested = false;

private:
    SceneDocument& document;
    irr::scene::ISceneNode& node;
    std::function<void()> redraw;
    irr::video::IVideoDriver* driver;
};

}  // namespace lib3d
