/*
 * Offers three laying modes beside the unit's length, width and height, which are only shown. Each
 * radio's id in its group is the mode number itself, so layingMode picks the checked radio at the
 * start and a clicked id can be stored as it is. The choice waits in a local until the run ends
 * with Ok.
 */
#include "lib3d/dialogs/CCeilingLayoutDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace lib3d {

platform::ui::ModalResult CCeilingLayoutDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CCeilingLayoutDlg");
    dialog.setWindowTitle(QStringLiteral("吊顶铺设参数"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QHBoxLayout;
    auto* outer = new QVBoxLayout(&dialog);
    outer->addLayout(layout);

    auto* modeGroup = new QGroupBox(QStringLiteral("铺设方式"), &dialog);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    auto* modes = new QButtonGroup(&dialog);
    static constexpr std::array<const char*, 3> captions = {"单独", "平铺", "整铺"};
    static constexpr std::array<const char*, 3> ids = {"1109", "1110", "1114"};
    for (int mode = 0; mode < 3; ++mode) {
        auto* radio = new QRadioButton(QString::fromUtf8(captions[static_cast<std::size_t>(mode)]), modeGroup);
        radio->setObjectName(ids[static_cast<std::size_t>(mode)]);
        modes->addButton(radio, mode);
        modeLayout->addWidget(radio);
    }
    // A mode outside 0 to 2 has no button, and button() then returns null: the dialog opens with
    // no radio checked.
    if (QAbstractButton* checked = modes->button(layingMode))
        checked->setChecked(true);
    layout->addWidget(modeGroup);

    auto* sizeGroup = new QGroupBox(QStringLiteral("单元尺寸"), &dialog);
    auto* sizeLayout = new QFormLayout(sizeGroup);
    // The fields are read-only and never read back, so the three sizes leave the dialog as they
    // came.
    const auto addSize = [&](const char* id, const char* caption, int value) {
        auto* edit = new QLineEdit(QString::number(value), sizeGroup);
        edit->setObjectName(id);
        edit->setReadOnly(true);
        sizeLayout->addRow(QString::fromUtf8(caption), edit);
    };
    addSize("1111", "长度", length);
    addSize("1112", "宽度", width);
    addSize("1113", "高度", height);
    layout->addWidget(sizeGroup);

    const DialogButtonRow buttons = MakeDialogButtonRow(dialog, QStringLiteral("确定"));
    outer->addLayout(buttons.row);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Starts from the current mode, so Ok without a click keeps it.
    int chosen = layingMode;
    // Clicks alone emit idClicked; the setChecked above does not.
    QObject::connect(modes, &QButtonGroup::idClicked, &dialog, [&chosen](int mode) { chosen = mode; });
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok)
        layingMode = chosen;
    return result;
}

}  // namespace lib3d
