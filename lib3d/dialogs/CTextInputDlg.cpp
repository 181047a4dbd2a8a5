/*
 * Asks for one line of text in a small fixed-size dialog. The button's handler checks the text
 * against a set of refused characters and accepts the dialog only when none occurs; the stored
 * text is replaced only after that. A single shared instance is offered to callers.
 */
#include "lib3d/dialogs/CTextInputDlg.h"

#include "lib3d/dialogs/LibraryDialog.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace lib3d {

namespace {

// The template's 146 x 53 dialog units at the 宋体 dialog font's base units.
constexpr int DialogWidth = 219;
constexpr int DialogHeight = 86;

// Passes the length along, so the view need not end in a null character.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// An empty text passes and "a,b" is refused. Searching bytes is sound for UTF-8, because every
// byte of a multi-byte character is above the ASCII range and cannot match one of these.
bool CTextInputDlg::TextRefused(std::string_view text)
{
    return text.find_first_of(".@&#!$,") != std::string_view::npos;
}

platform::ui::ModalResult CTextInputDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CTextInputDlg");
    dialog.setWindowTitle(FromUtf8(caption.empty() ? DefaultCaption : std::string_view(caption)));
    dialog.setFixedSize(DialogWidth, DialogHeight);
    dialog.setFont(QFont("宋体", 10));

    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("1095");
    // Set before the text, so a longer initial text is cut to the limit, and OK then returns the
    // cut text.
    edit->setMaxLength(MaxLength);
    edit->setText(FromUtf8(text));
    edit->setGeometry(10, 12, DialogWidth - 20, 24);
    edit->selectAll();

    auto* ok = new QPushButton("确定", &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    ok->setGeometry(DialogWidth - 85, DialogHeight - 38, 75, 28);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog, edit] {
        if (TextRefused(edit->text().toStdString())) {
            static_cast<void>(platform::ui::MessageBox("输入文字不合法。", "软件提示", platform::ui::Buttons::Ok,
                                                       platform::ui::Icon::Information,
                                                       static_cast<platform::ui::WindowHandle>(dialog.winId())));
            // The typed text is kept and the dialog stays open, so the user can correct it in
            // place.
            edit->setFocus();
            return;
        }
        dialog.accept();
    });

    const platform::ui::ModalResult result = RunLibraryDialog(dialog);
    if (result == platform::ui::ModalResult::Ok)
        text = edit->text().toStdString();
    return result;
}

// Built on the first call and the same object ever after. Text and caption stay from the previous
// use, so a caller should set both before running it.
CTextInputDlg& SharedTextInputDialog()
{
    static CTextInputDlg dialog;
    return dialog;
}

}  // namespace lib3d
