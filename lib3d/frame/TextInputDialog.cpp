#include "lib3d/frame/TextInputDialog.h"

#include "platform/ui/ModalForm.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lib3d {

std::optional<std::string> TextInputDialog(std::string_view defaultText, std::string_view caption)
{
    QDialog dialog;
    dialog.setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit(QString::fromUtf8(defaultText.data(), static_cast<qsizetype>(defaultText.size())), &dialog);
    edit->setObjectName("InputEdit");
    edit->selectAll();
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
        return std::nullopt;
    return edit->text().toStdString();
}

}  // namespace lib3d
