#include "lib3d/frame/LightLimitNotice.h"

#include "platform/ui/ModalForm.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace lib3d {

std::uint8_t LightLimitNoticeOff = 0;

void ShowLightLimitNotice()
{
    if (LightLimitNoticeOff)
        return;
    QDialog dialog;
    dialog.setObjectName("LightLimitNotice");
    dialog.setWindowTitle(QStringLiteral("提示信息"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("开启光源数已经超过显卡限制，请选用软加速显示方式。"), &dialog));
    auto* quiet = new QCheckBox(QStringLiteral("不再在三维操作时提示"), &dialog);
    quiet->setObjectName("QuietCheck");
    layout->addWidget(quiet);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (platform::ui::ShowModal(dialog) == platform::ui::ModalResult::Ok)
        LightLimitNoticeOff = quiet->isChecked() ? 1 : 0;
}

}  // namespace lib3d
