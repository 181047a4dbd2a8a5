// The image size dialog.
#include "designer/Uformimagesize.h"

#include "designer/FormParts.h"
#include "designer/imagetools/PictureOps.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <functional>

namespace designer {

namespace {

// The typed side moves the other one only while it is the edit being typed in, so the
// program's own change does not come back.
void Link(QLineEdit* typed, QLineEdit* other, QCheckBox* same, const std::function<int(int)>& derive)
{
    // Unlike textChanged, textEdited is not emitted by setText, which is what stops the echo. The
    // lambda holds its own copy of derive, and the connection ends together with the typed edit.
    QObject::connect(typed, &QLineEdit::textEdited, typed, [=](const QString& text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        // An empty text or one too large for an int fails to convert and leaves the other side as
        // it was.
        if (same->isChecked() && ok)
            other->setText(QString::number(derive(value)));
    });
}

}  // namespace

TFormImageSize::TFormImageSize(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImageSize"));
    setWindowTitle(QStringLiteral("图像尺寸"));
    auto* rows = new QFormLayout(this);
    auto* group = new QGroupBox(QStringLiteral("大小"), this);
    auto* sizes = new QFormLayout(group);
    EditWidth = Named(new QLineEdit(QStringLiteral("1000"), group), "EditWidth");
    EditHeight = Named(new QLineEdit(QStringLiteral("1000"), group), "EditHeight");
    // The pattern admits digits only, but also an empty text and numbers of any length, so accept
    // still has to check the conversion.
    for (QLineEdit* edit : {EditWidth, EditHeight})
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    sizes->addRow(QStringLiteral("宽度： "), EditWidth);
    sizes->addRow(QStringLiteral("高度： "), EditHeight);
    CheckBoxSame = Named(new QCheckBox(QStringLiteral("约束比例"), group), "CheckBoxSame");
    CheckBoxSame->setChecked(true);
    sizes->addRow(CheckBoxSame);
    rows->addRow(group);
    // AspectRatio is read at each keystroke, so a caller can set it after the dialog has been
    // built.
    Link(EditWidth, EditHeight, CheckBoxSame, [this](int w) { return imagetools::LinkedHeight(w, AspectRatio); });
    Link(EditHeight, EditWidth, CheckBoxSame, [this](int h) { return imagetools::LinkedWidth(h, AspectRatio); });
    auto* buttons = AddOkButton(this, rows);
    ButtonOk = Named(buttons->button(QDialogButtonBox::Ok), "ButtonOk");
    ButtonOk->setText(QStringLiteral("确定"));
}

// Refuses in two stages, each with a message and the dialog left open: first texts that do not
// convert to an int, then numbers that SizeProblem objects to.
void TFormImageSize::accept()
{
    bool okW = false;
    bool okH = false;
    const int width = EditWidth->text().toInt(&okW);
    const int height = EditHeight->text().toInt(&okH);
    if (!okW || !okH) {
        platform::ui::MessageBox("输入数值不合法！", "提示");
        return;
    }
    // A result that holds a value is the message to show; an empty one lets the size pass.
    if (const auto problem = imagetools::SizeProblem(width, height)) {
        platform::ui::MessageBox(*problem, "提示");
        return;
    }
    QDialog::accept();
}

}  // namespace designer
