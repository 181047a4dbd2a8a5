// The scene controller: the accessories of a selected cabinet placed anew in its bays.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"
#include "lib3d/frame/SelectedCabinetGroup.h"

#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/realise/BayAccessories.h"
#include "platform/ui/MessageBox.h"

namespace lib3d {

namespace {

// Cabinet command 5188: the accessories of the selected cabinet's composition; the frame follows
// in every case.
void PlaceAccessoriesCommand(CSceneController& c)
{
    CGuiGroup* group = SelectedCabinetGroup(c);
    if (!group) {
        (void)platform::ui::MessageBox("请先选择柜体。", "操作提示", platform::ui::Buttons::Ok);
        return;
    }
    auto* composition = dynamic_cast<CComposeGroup*>(group->parent);
    if (!composition)
        return;
    SceneAccessoryBays bays(c.cabinet.Realiser());
    (void)PlaceGroupAccessories(c.cabinet.Realiser(), *composition, bays);
}

}  // namespace

std::span<const SceneCommandRow> AccessoryCommandRows()
{
    static constexpr SceneCommandRow rows[] = {
        {CommandPlaceAccessories, Runs<PlaceAccessoriesCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
