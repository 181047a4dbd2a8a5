/*
 * Asks in a small modal form whether two middle panels or a single one should remain, and stores
 * the answer as a number. The choice is read from the radios once the form has ended with OK;
 * until then the field is not touched.
 */
#include "lib3d/dialogs/CMergeOptionsDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lib3d {

platform::ui::ModalResult CMergeOptionsDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CMergeOptionsDlg");
    dialog.setWindowTitle(QStringLiteral("合并选项"));
    dialog.setFont(QFont("宋体", 10));
    // Wide enough for the caption: the two short radio buttons alone left no room for it.
    dialog.setMinimumWidth(220);
    auto* layout = new QVBoxLayout(&dialog);
    auto* twoPanels = new QRadioButton(QStringLiteral("双中侧"), &dialog);
    twoPanels->setObjectName("1134");
    auto* onePanel = new QRadioButton(QStringLiteral("单中侧"), &dialog);
    onePanel->setObjectName("1135");
    layout->addWidget(twoPanels);
    layout->addWidget(onePanel);
    // The two radios are siblings, so Qt keeps exactly one checked once this one is set. That is
    // why testing onePanel alone is enough after OK: unchecked can only mean 0.
    twoPanels->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok)
        mergeMode = onePanel->isChecked() ? 1 : 0;
    return result;
}

}  // namespace lib3d
