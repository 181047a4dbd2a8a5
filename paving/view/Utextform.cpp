// The text dialog's controls and handlers.
#include "paving/view/Utextform.h"

#include "paving/model/TMyCanvas.h"
#include "paving/model/TText.h"

#include "designer/UpubfuntionKeys.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace paving {

// Edits one text of the drawing in place. The constructor builds the controls and wires each
// signal to its handler; Setup then points the dialog at a text and its canvas. Until that call
// the text pointer is null and the edit handlers return at once. Each accepted edit goes straight
// into the text and on through Refresh, and nothing here takes edits back when the dialog is
// closed without 确定.
Ttextform::Ttextform(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("textform"));
    setWindowTitle(QStringLiteral("文字"));
    auto* layout = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("文本内容"));
    textbox = new QLineEdit;
    textbox->setObjectName(QStringLiteral("textbox"));
    btncolor = new QPushButton(QStringLiteral("字体设置"));
    btncolor->setObjectName(QStringLiteral("btncolor"));
    Label2 = new QLabel(QStringLiteral("角度"));
    angle = new QLineEdit(QStringLiteral("0"));
    angle->setObjectName(QStringLiteral("angle"));
    btnok = new QPushButton(QStringLiteral("确定"));
    btnok->setObjectName(QStringLiteral("btnok"));
    // Qt makes push buttons in a dialog auto-default, so Enter in a line edit would press one.
    // With this off, Enter while typing neither closes the dialog nor opens the font settings.
    btnok->setAutoDefault(false);
    btncolor->setAutoDefault(false);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(textbox, 0, 1, 1, 2);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(angle, 1, 1);
    layout->addWidget(btncolor, 1, 2);
    layout->addWidget(btnok, 2, 2);
    textbox->setMinimumWidth(200);
    connect(textbox, &QLineEdit::textChanged, this, [this] { textboxChange(); });
    connect(angle, &QLineEdit::textChanged, this, [this] { angleChange(); });
    connect(btncolor, &QPushButton::clicked, this, [this] { btncolorClick(); });
    connect(btnok, &QPushButton::clicked, this, [this] { btnokClick(); });
}

void Ttextform::Setup(TText& target, TMyCanvas& scene)
{
    // Filled before the text is known, so that filling the boxes edits nothing.
    text = nullptr;
    textbox->setText(QString::fromStdString(target.Text));
    angle->setText(QString::number(target.TextAngle));
    text = &target;
    canvas = &scene;
}

void Ttextform::Refresh()
{
    // Bounds and outline are renewed before Render, so that the canvas draws the text as just
    // edited.
    text->UpdateBounds();
    text->BuildPath();
    canvas->Render();
}

void Ttextform::textboxChange()
{
    if (!text)
        return;
    text->Text = textbox->text().toStdString();
    Refresh();
}

void Ttextform::btncolorClick()
{
    if (!text)
        return;
    platform::ui::FontDialog dialog;
    dialog.Font.name = "黑体";
    dialog.Font.size = 10;
    if (!dialog.Execute(winId()))
        return;
    // Only the family and size are taken: bold, italic and the other styles are not.
    text->SetFont(dialog.Font.name, dialog.Font.size);
    text->TextColor = qRgba(dialog.Font.color.r, dialog.Font.color.g, dialog.Font.color.b, 255);
    Refresh();
}

void Ttextform::angleChange()
{
    int value = 0;
    // Only whole numbers from 0 to 359 are taken; otherwise the text keeps its last angle. Typing
    // 360 sets 3, then 36, and stays at 36.
    if (!text || !designer::TryStrToInt(angle->text().toStdString(), value) || value < 0 || value > 359)
        return;
    text->TextAngle = value;
    Refresh();
}

void Ttextform::btnokClick()
{
    // textboxChange has already emptied the text itself by now; only closing with OK is refused.
    if (textbox->text().isEmpty()) {
        (void)platform::ui::MessageBox("文本为空", "提示", platform::ui::Buttons::Ok, platform::ui::Icon::None, winId());
        return;
    }
    accept();
}

}  // namespace paving
