// The wall dialog.
#include "designer/Uformwallset.h"

#include "designer/FormParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace designer {

// Builds the whole form in the constructor: two digit-only edits starting at 1000 and 120, a
// direction list and an OK button. The entered values stay in the public widgets, where other code
// can set and read them.
TFormWallSet::TFormWallSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWallSet"));
    setWindowTitle(QStringLiteral("墙体参数"));
    auto* rows = new QFormLayout(this);
    EditLength = Named(new QLineEdit(QStringLiteral("1000"), this), "EditLength");
    EditThickness = Named(new QLineEdit(QStringLiteral("120"), this), "EditThickness");
    ComboBoxDir = Named(new QComboBox(this), "ComboBoxDir");
    ComboBoxDir->addItems({QStringLiteral("正向"), QStringLiteral("反向")});
    // The user cannot change the direction; the index stays 0 unless code sets it.
    ComboBoxDir->setEnabled(false);
    // Only digits reach the sizes.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // The pattern also matches empty text, so a reader of the edits must expect an empty string.
    EditLength->setValidator(digits);
    EditThickness->setValidator(digits);
    rows->addRow(QStringLiteral("长度："), EditLength);
    rows->addRow(QStringLiteral("厚度："), EditThickness);
    rows->addRow(ComboBoxDir);
    AddOkButton(this, rows)->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
}

}  // namespace designer
