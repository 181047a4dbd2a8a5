/*
 * Builds a window of six mode radios and a check box from the two public fields, runs it through
 * RunLibraryDialog and writes the choices back only when the result is Ok. The widgets belong to a
 * dialog on the stack, so they are read before DoModal returns.
 */
#include "lib3d/dialogs/CCornerLineWrapDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace lib3d {

platform::ui::ModalResult CCornerLineWrapDlg::DoModal()
{
    static constexpr std::array<const char*, 6> captions = {"左右前", "左前", "右前", "四边", "前边", "后边"};
    QDialog dialog;
    dialog.setObjectName("CCornerLineWrapDlg");
    dialog.setWindowTitle(QStringLiteral("角线包裹方式"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    auto* modes = new QButtonGroup(&dialog);
    for (int mode = 0; mode < static_cast<int>(captions.size()); ++mode) {
        // The loop index serves as caption index, object name offset and group id, so the captions
        // must stay in the order of the wrapMode values.
        auto* radio = new QRadioButton(QString::fromUtf8(captions[static_cast<std::size_t>(mode)]), &dialog);
        radio->setObjectName(QString::number(1100 + mode));
        modes->addButton(radio, mode);
        grid->addWidget(radio, mode / 3, mode % 3);
    }
    // The group returns null for an id it does not hold; wrapMode 7 leaves all radios clear and
    // checkedId() at -1.
    if (QAbstractButton* checked = modes->button(wrapMode))
        checked->setChecked(true);
    layout->addLayout(grid);
    auto* column = new QCheckBox(QStringLiteral("绕柱"), &dialog);
    column->setObjectName("1143");
    // Only 1 ticks the box; a 2 shows unticked and becomes 0 on OK.
    column->setChecked(aroundColumn == 1);
    layout->addWidget(column);
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok) {
        // A mode no radio showed stays until one is clicked.
        if (modes->checkedId() >= 0)
            wrapMode = modes->checkedId();
        aroundColumn = column->isChecked() ? 1 : 0;
    }
    return result;
}

}  // namespace lib3d
