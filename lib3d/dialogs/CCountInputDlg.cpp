/*
 * Asks for a count in a small fixed window, with a centring box or a pair of cover radios
 * depending on mode. The box and radios write their fields as they are clicked, while the count is
 * handed to RunCountDialog together with its edit and upper limit.
 */
#include "lib3d/dialogs/CCountInputDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace lib3d {

namespace {

constexpr int CountDialogWidth = 230;
constexpr int CountDialogHeight = 126;
constexpr int MaxCount = 9999;

}  // namespace

platform::ui::ModalResult CCountInputDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CCountInputDlg");
    dialog.setWindowTitle("输入数量");
    dialog.setFixedSize(CountDialogWidth, CountDialogHeight);
    dialog.setFont(QFont("宋体", 10));

    auto* label = new QLabel("数量", &dialog);
    label->setGeometry(16, 18, 40, 22);
    auto* edit = new QLineEdit(QString::number(count), &dialog);
    edit->setObjectName("1101");
    edit->setGeometry(60, 16, CountDialogWidth - 76, 24);
    edit->selectAll();

    auto* centre = new QCheckBox("居中", &dialog);
    centre->setObjectName("1107");
    centre->setGeometry(16, 52, 80, 22);
    // Set before the handler is connected, so showing the starting state does not write centred.
    centre->setChecked(centred == 1);
    centre->setVisible(mode <= 0);
    QObject::connect(centre, &QCheckBox::toggled, &dialog, [this](bool ticked) { centred = ticked ? 1 : 0; });

    // Shares its place with the centring box; the two are shown for different modes, so they do
    // not overlap on screen.
    auto* inset = new QRadioButton("内嵌", &dialog);
    inset->setObjectName("1130");
    inset->setGeometry(16, 52, 70, 22);
    auto* overlay = new QRadioButton("外盖", &dialog);
    overlay->setObjectName("1131");
    overlay->setGeometry(96, 52, 70, 22);
    // The template hides the radios; only the door leaves' count shows them, overlay first.
    inset->setVisible(mode == 2);
    overlay->setVisible(mode == 2);
    // setChecked emits no clicked signal, so cover keeps the caller's value until a radio is
    // clicked.
    if (mode == 2)
        overlay->setChecked(true);
    QObject::connect(inset, &QRadioButton::clicked, &dialog, [this] { cover = 0; });
    QObject::connect(overlay, &QRadioButton::clicked, &dialog, [this] { cover = 1; });

    return RunCountDialog(dialog, *edit, MaxCount, count);
}

}  // namespace lib3d
