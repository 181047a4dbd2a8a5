/*
 * Shows the light limit notice and remembers, in one shared object, whether its box was ticked at
 * OK. DoModal does not look at doNotShowAgain before showing the window, so a caller that wants to
 * respect it must test it first.
 */
#include "lib3d/dialogs/CLightLimitNoticeDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lib3d {

platform::ui::ModalResult CLightLimitNoticeDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CLightLimitNoticeDlg");
    dialog.setWindowTitle(QStringLiteral("提示信息"));
    dialog.setFont(QFont("宋体", 10));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("开启光源数已经超过显卡限制，请选用软加速显示方式。"), &dialog));
    auto* quiet = new QCheckBox(QStringLiteral("不再在三维操作时提示"), &dialog);
    quiet->setObjectName("1097");
    quiet->setChecked(doNotShowAgain);
    layout->addWidget(quiet);
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok)
        doNotShowAgain = quiet->isChecked();
    return result;
}

CLightLimitNoticeDlg& LightLimitNoticeDialog()
{
    // Built on the first call and kept until the process ends, so the callers share one
    // doNotShowAgain.
    static CLightLimitNoticeDlg dialog;
    return dialog;
}

}  // namespace lib3d
