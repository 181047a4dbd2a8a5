// The distance dialog.
#include "designer/Uformdistence.h"

#include "designer/FormParts.h"
#include "designer/Upubfuntion.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace designer {

// Keeps three whole numbers in step with three edits. Each text change runs through
// EditDistChange, which stores a valid number in its field or puts the stored one back into the
// edit. accept writes the fields to the edits once more before it closes the dialog.
TFormDistence::TFormDistence(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDistence"));
    setWindowTitle(QStringLiteral("复制间距"));
    auto* rows = new QFormLayout(this);
    Label1 = Named(new QLabel(QStringLiteral("模块间距（mm）："), this), "Label1");
    Edit1 = Named(new QLineEdit(QStringLiteral("0"), this), "Edit1");
    LabelX = Named(new QLabel(QStringLiteral("横向偏移（mm）："), this), "LabelX");
    EditX = Named(new QLineEdit(QStringLiteral("0"), this), "EditX");
    LabelY = Named(new QLabel(QStringLiteral("纵向偏移（mm）："), this), "LabelY");
    EditY = Named(new QLineEdit(QStringLiteral("0"), this), "EditY");
    rows->addRow(Label1, Edit1);
    rows->addRow(LabelX, EditX);
    rows->addRow(LabelY, EditY);
    auto* buttons = AddOkCancelButtons(this, rows);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消"));
    for (QLineEdit* edit : {Edit1, EditX, EditY})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditDistChange(edit); });
}

void TFormDistence::EditDistChange(QLineEdit* edit)
{
    // The edit's identity selects the field to change; an edit other than Edit1 and EditX counts
    // as EditY.
    int& value = edit == Edit1 ? ModuleSpacing : edit == EditX ? OffsetX : OffsetY;
    const std::string text = edit->text().toStdString();
    if (text.empty() || text == "-")
        return;  // still being typed
    int typed = 0;
    if (TryStrToInt(text, typed))
        value = typed;
    // With 12 stored, typing "12a" leaves the field at 12 and the edit goes back to "12". setText
    // fires textChanged and so calls this method again, but then the text equals the number and
    // the recursion ends.
    const QString shown = QString::number(value);
    if (edit->text() != shown)
        edit->setText(shown);
}

void TFormDistence::accept()
{
    Edit1->setText(QString::number(ModuleSpacing));
    EditX->setText(QString::number(OffsetX));
    EditY->setText(QString::number(OffsetY));
    QDialog::accept();
}

}  // namespace designer
