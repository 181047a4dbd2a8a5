// The wardrobe dialog.
#include "designer/WardrobeDialog.h"

#include "designer/FormParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include <string>

namespace designer {

namespace {

// Lets the user describe a wardrobe: its template, size, divisions, style and place along a wall.
// The constructor builds the form with the values of a default WardrobeChoice. SetChoice puts an
// earlier choice into the widgets and Choice reads them back, so the two must cover the same
// fields. The spin boxes' ranges limit what can be typed and also what SetChoice can put in.
QSpinBox* MillimetreBox(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* box = Named(new QSpinBox(parent), name);
    // The range comes first: a new QSpinBox goes from 0 to 99, so a larger value set before it
    // would be cut to 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

}  // namespace

WardrobeDialog::WardrobeDialog(const std::vector<std::string>& templates, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WardrobeDialog"));
    setWindowTitle(QStringLiteral("整体衣柜"));
    auto* rows = new QFormLayout(this);
    // Its size is its contents': a window manager then offers no resizing edge below the buttons.
    rows->setSizeConstraint(QLayout::SetFixedSize);
    ComboTemplate = Named(new QComboBox(this), "ComboTemplate");
    for (const std::string& path : templates) {
        // Shows the file's name without folder and last extension: "a\b\tall.v2.qvd" becomes
        // "tall.v2". A path with no backslash is kept from its start, since npos + 1 is 0, and a
        // name without a dot stays whole. The full path is the item's data.
        std::string name = path.substr(path.rfind('\\') + 1);
        name = name.substr(0, name.rfind('.'));
        ComboTemplate->addItem(QString::fromStdString(name), QString::fromStdString(path));
    }
    const WardrobeChoice defaults;
    EditWidth = MillimetreBox(this, "EditWidth", 300, 6000, defaults.width);
    EditHeight = MillimetreBox(this, "EditHeight", 300, 3500, defaults.height);
    EditDepth = MillimetreBox(this, "EditDepth", 100, 1200, defaults.depth);
    // The two counts share the helper for its range and name; they are numbers of boards, not
    // millimetres.
    EditCountX = MillimetreBox(this, "EditCountX", 0, 20, defaults.countX);
    EditCountY = MillimetreBox(this, "EditCountY", 0, 20, defaults.countY);
    ComboStyle = Named(new QComboBox(this), "ComboStyle");
    // The position in this list, 0 to 4, is the styleType that Choice returns, so a new order
    // changes the meaning of stored choices.
    for (const char* style : {"平板", "法式描金", "单女房", "美式", "中法描金"})
        ComboStyle->addItem(QString::fromUtf8(style));
    ComboPosType = Named(new QComboBox(this), "ComboPosType");
    // The wall position is kept as item data, 1 or 2, and not as the index, which would be 0 or 1.
    ComboPosType->addItem(QStringLiteral("从墙体起点"), 1);
    ComboPosType->addItem(QStringLiteral("从墙体终点"), 2);
    EditDistance = MillimetreBox(this, "EditDistance", 0, 20000, defaults.distance);
    rows->addRow(QStringLiteral("模板："), ComboTemplate);
    rows->addRow(QStringLiteral("宽度（mm）："), EditWidth);
    rows->addRow(QStringLiteral("高度（mm）："), EditHeight);
    rows->addRow(QStringLiteral("深度（mm）："), EditDepth);
    rows->addRow(QStringLiteral("竖隔板数："), EditCountX);
    rows->addRow(QStringLiteral("层板数："), EditCountY);
    rows->addRow(QStringLiteral("风格："), ComboStyle);
    rows->addRow(QStringLiteral("靠墙位置："), ComboPosType);
    rows->addRow(QStringLiteral("距离（mm）："), EditDistance);
    auto* buttons = AddOkCancelButtons(this, rows);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消"));
    // Without a template OK stays disabled, so a choice confirmed with it has a template file.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(ComboTemplate->count() > 0);
}

WardrobeChoice WardrobeDialog::Choice() const
{
    WardrobeChoice choice;
    // With an empty template list currentData is invalid and the file name comes out empty.
    choice.templateFile = ComboTemplate->currentData().toString().toStdString();
    choice.width = EditWidth->value();
    choice.height = EditHeight->value();
    choice.depth = EditDepth->value();
    choice.countX = EditCountX->value();
    choice.countY = EditCountY->value();
    choice.styleType = ComboStyle->currentIndex();
    choice.posType = ComboPosType->currentData().toInt();
    choice.distance = EditDistance->value();
    return choice;
}

// Shows a given choice. A template file or wall position that is not in its list leaves the
// current item as it is; the file must match in full, including case.
void WardrobeDialog::SetChoice(const WardrobeChoice& choice)
{
    if (const int index = ComboTemplate->findData(QString::fromStdString(choice.templateFile)); index >= 0)
        ComboTemplate->setCurrentIndex(index);
    // setValue holds each number within its box's range: a width of 200 is shown, and later
    // returned by Choice, as 300.
    EditWidth->setValue(choice.width);
    EditHeight->setValue(choice.height);
    EditDepth->setValue(choice.depth);
    EditCountX->setValue(choice.countX);
    EditCountY->setValue(choice.countY);
    // Unlike the two lists found by their data, this one takes styleType directly as the index, so
    // it has to be 0 to 4.
    ComboStyle->setCurrentIndex(choice.styleType);
    if (const int index = ComboPosType->findData(choice.posType); index >= 0)
        ComboPosType->setCurrentIndex(index);
    EditDistance->setValue(choice.distance);
}

}  // namespace designer
