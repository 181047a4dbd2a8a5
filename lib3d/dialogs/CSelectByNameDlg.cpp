/*
 * Lists object names for selection and lets the arrows reorder them. The names and the node list
 * run in parallel, so a move swaps the same two places in both and then redraws just those two
 * rows. Moves act on the caller's node list at once and are not undone by cancelling, whereas the
 * selection is stored only when the user confirms. The button and a double click share one handler
 * for that.
 */
#include "lib3d/dialogs/CSelectByNameDlg.h"

#include "lib3d/dialogs/CSpinButtonCtrl.h"
#include "lib3d/dialogs/LibraryDialog.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace lib3d {

// Checks both ends before touching anything. With four names, MoveEntry(2, -1) swaps entries 2 and
// 1 and returns 1; MoveEntry(0, -1) has target -1 and returns -1 with nothing changed.
int CSelectByNameDlg::MoveEntry(int caret, int step)
{
    const int count = static_cast<int>(names.size());
    const int target = caret + step;
    if (caret < 0 || caret >= count || target < 0 || target >= count)
        return -1;
    std::swap(names[static_cast<std::size_t>(caret)], names[static_cast<std::size_t>(target)]);
    // The larger of the two indices must lie inside the node list. If that list is shorter than
    // the names, only the names are swapped, which avoids indexing past its end.
    if (std::max(caret, target) < static_cast<int>(nodes.size()))
        std::swap(nodes[static_cast<std::size_t>(caret)], nodes[static_cast<std::size_t>(target)]);
    return target;
}

platform::ui::ModalResult CSelectByNameDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CSelectByNameDlg");
    dialog.setWindowTitle(QStringLiteral("名称选择"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);
    auto* frame = new QGroupBox(QStringLiteral("物体列表"), &dialog);
    auto* row = new QHBoxLayout(frame);
    auto* list = new QListWidget(frame);
    list->setObjectName("1007");
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row->addWidget(list);
    auto* arrows = new CSpinButtonCtrl(frame);
    arrows->setObjectName("1096");
    // The arrows only step; the range keeps them stepping whatever the position.
    arrows->SetRange(-32767, 32767);
    row->addWidget(arrows, 0, Qt::AlignVCenter);
    layout->addWidget(frame);

    for (const std::string& name : names)
        list->addItem(QString::fromStdString(name));
    const int count = list->count();
    // A stored multiple selection wins; currentIndex counts only when there is none. Both paths
    // check the range because the indices come from the caller and item() gives null outside the
    // list.
    if (selectedIndices.empty()) {
        if (currentIndex >= 0 && currentIndex < count)
            list->setCurrentRow(currentIndex);
    } else {
        for (const int index : selectedIndices) {
            if (index >= 0 && index < count)
                list->item(index)->setSelected(true);
        }
    }

    // The control's up arrow steps +1, which moves the entry up the list (-1).
    arrows->onDelta = [this, list](int delta) {
        const int caret = list->currentRow();
        const int target = MoveEntry(caret, -delta);
        if (target < 0)
            return;
        // MoveEntry has already swapped the names, so each row is rebuilt from its own index.
        // Taking a row out and inserting one at the same place keeps the other indices valid for
        // the second pass. takeItem hands over ownership, hence the delete.
        for (const int index : {caret, target}) {
            delete list->takeItem(index);
            list->insertItem(index, QString::fromStdString(names[static_cast<std::size_t>(index)]));
        }
        // Removing rows can shift the caret and the selection. Setting the caret to the target
        // lets the next arrow click carry the same entry further.
        list->clearSelection();
        list->setCurrentRow(target);
    };

    // Without a caret row it returns before accept(), so the dialog stays open and the output
    // fields keep their values.
    const auto take = [this, list, &dialog] {
        const int caret = list->currentRow();
        if (list->count() == 0 || caret < 0)
            return;
        selectedCount = static_cast<int>(list->selectedItems().size());
        currentIndex = caret;
        selectedIndices.clear();
        // Walks the rows instead of using selectedItems(), so the indices come out in ascending
        // list order.
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected())
                selectedIndices.push_back(i);
        }
        dialog.accept();
    };
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, take);

    const DialogButtonRow buttons = MakeDialogButtonRow(dialog, QStringLiteral("选定"));
    layout->addLayout(buttons.row);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, take);
    // A fixed frame, as the dialog has in the system: a resizable one gets the window
    // manager's resize handle along its foot.
    dialog.setFixedSize(QSize(260, 320).expandedTo(dialog.minimumSizeHint()));
    return RunLibraryDialog(dialog);
}

}  // namespace lib3d
