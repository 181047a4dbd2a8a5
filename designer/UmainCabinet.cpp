// The 定制 menu of the 3D page: one item per cabinet command row, each asking its answers and
// sending its command with the selection kept from the last 3D pick.
#include "designer/Umain.h"

#include "designer/CabinetCommandRules.h"
#include "designer/ExceptionDisplay.h"
#include "designer/Uformtoolbtn.h"
#include "designer/WardrobeDialog.h"

#include "platform/ui/ModalForm.h"

#include <QAction>
#include <QMenu>

namespace designer {

void TFormMain::CreateCabinetMenus()
{
    for (const CabinetCommandRow& row : CabinetCommandRows()) {
        QAction* action = MenuItemCabinet->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        connect(action, &QAction::triggered, this, [this, &row] { Guarded([&] { CabinetItemClick(row); }); });
    }
}

void TFormMain::CabinetItemClick(const CabinetCommandRow& row)
{
    CabinetAnswers answers;
    switch (row.ask) {
    case CabinetAsk::WardrobeDialog: {
        WardrobeDialog dialog(WardrobeTemplates(), this);
        if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
            return;
        answers = WardrobeAnswers(dialog.Choice());
        break;
    }
    }
    Send3dCommand(row.command, row.text(FormToolBtn->SelectionText, answers));
}

}  // namespace designer
