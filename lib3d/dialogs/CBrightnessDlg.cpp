/*
 * Asks for a brightness level in a single text field. The button's handler checks the text and
 * holds the number in a local, which reaches the member only when the run ends with Ok, so a
 * closed dialog leaves the caller's value alone.
 */
#include "lib3d/dialogs/CBrightnessDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lib3d {

platform::ui::ModalResult CBrightnessDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CBrightnessDlg");
    dialog.setWindowTitle(QStringLiteral("背景光亮度"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("亮度值"), &dialog));
    auto* edit = new QLineEdit(QString::number(brightness), &dialog);
    edit->setObjectName("1105");
    row->addWidget(edit);
    layout->addLayout(row);
    auto* ok = new QPushButton(QStringLiteral("确认"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    int typed = brightness;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        // The dialog is accepted only from here, with a valid number in hand: 300 gives no value,
        // so the window stays open and the local keeps its number.
        if (const std::optional<int> value = CheckIntField(*edit, 0, 255)) {
            typed = *value;
            dialog.accept();
        }
    });
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok)
        brightness = typed;
    return result;
}

}  // namespace lib3d
