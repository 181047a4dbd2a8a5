// The door and window dialog.
#include "designer/Uformwindoor.h"

#include "designer/FormParts.h"

#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace designer {

namespace {

// Turns a door or window record into widgets and back. showEvent reads WindoorText into a
// WindoorValues and fills the edits; Values gathers the widgets into the same structure, and
// BitBtn1Click turns that into a new WindoorText before accepting the dialog. The click handlers
// only keep edits and labels enabled to match their check box or radio button. A caller sets
// WindoorText before showing and reads it after acceptance.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

}  // namespace

TFormWindoor::TFormWindoor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWindoor"));
    setWindowTitle(QStringLiteral("门窗参数"));
    auto* layout = new QVBoxLayout(this);
    // Its size is its contents': a window manager then offers no resizing edge below the buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Only digits reach the edits.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // All the edits share one validator, owned by the dialog. It accepts empty text as well, so an
    // edit can be left blank and Values then returns an empty string for it.
    auto edit = [&](const char* name, const char* text, QWidget* owner) {
        auto* e = Named(new QLineEdit(QString::fromUtf8(text), owner), name);
        e->setValidator(digits);
        return e;
    };

    // Every length is in millimetres: the unit stands beside its edit.
    auto unit = [](QGridLayout* rows, int row, QWidget* owner) {
        rows->addWidget(new QLabel(QStringLiteral("毫米"), owner), row, 2);
    };

    auto* sizes = new QGridLayout;
    EditWidth = edit("EditWidth", "1000", this);
    EditHeight = edit("EditHeight", "2000", this);
    EditZpos = edit("EditZpos", "0", this);
    sizes->addWidget(new QLabel(QStringLiteral("宽度"), this), 0, 0);
    sizes->addWidget(EditWidth, 0, 1);
    sizes->addWidget(new QLabel(QStringLiteral("高度"), this), 1, 0);
    sizes->addWidget(EditHeight, 1, 1);
    sizes->addWidget(new QLabel(QStringLiteral("离地高度"), this), 2, 0);
    sizes->addWidget(EditZpos, 2, 1);
    for (int row = 0; row < 3; ++row)
        unit(sizes, row, this);
    layout->addLayout(sizes);

    auto* bt = new QGroupBox(QStringLiteral("门槛/窗台"), this);
    auto* btRows = new QGridLayout(bt);
    CheckBoxBT = Named(new QCheckBox(QStringLiteral("门槛/窗台"), bt), "CheckBoxBT");
    CheckBoxBT->setChecked(true);
    LabelBtHeight = new QLabel(QStringLiteral("高度"), bt);
    EditBtHeight = edit("EditBtHeight", "20", bt);
    btRows->addWidget(CheckBoxBT, 0, 0, 1, 2);
    btRows->addWidget(LabelBtHeight, 1, 0);
    btRows->addWidget(EditBtHeight, 1, 1);
    unit(btRows, 1, bt);
    layout->addWidget(bt);

    auto* frame = new QGroupBox(QStringLiteral("门套/窗套"), this);
    auto* frameRows = new QGridLayout(frame);
    CheckBoxFrame = Named(new QCheckBox(QStringLiteral("门套/窗套"), frame), "CheckBoxFrame");
    CheckBoxFrame->setChecked(true);
    LabelFrameWidth = new QLabel(QStringLiteral("宽度"), frame);
    EditFrameWidth = edit("EditFrameWidth", "100", frame);
    frameRows->addWidget(CheckBoxFrame, 0, 0, 1, 2);
    frameRows->addWidget(LabelFrameWidth, 1, 0);
    frameRows->addWidget(EditFrameWidth, 1, 1);
    unit(frameRows, 1, frame);
    layout->addWidget(frame);

    auto* distance = new QGroupBox(QStringLiteral("离墙端距离"), this);
    auto* distanceRows = new QGridLayout(distance);
    // The two radio buttons exclude each other because they share the group box as parent;
    // RadioLeftClick relies on this.
    RadioLeft = Named(new QRadioButton(QStringLiteral("左"), distance), "RadioLeft");
    RadioLeft->setChecked(true);
    RadioRight = Named(new QRadioButton(QStringLiteral("右"), distance), "RadioRight");
    LabelLeft = new QLabel(QStringLiteral("左端"), distance);
    EditDisLeft = edit("EditDisLeft", "0", distance);
    LabelRight = new QLabel(QStringLiteral("右端"), distance);
    EditDisRight = edit("EditDisRight", "0", distance);
    // Matches RadioLeft being checked at the start: setChecked emits no clicked signal, so the
    // handler does not set this state.
    LabelRight->setEnabled(false);
    EditDisRight->setEnabled(false);
    distanceRows->addWidget(RadioLeft, 0, 0);
    distanceRows->addWidget(RadioRight, 0, 1);
    distanceRows->addWidget(LabelLeft, 1, 0);
    distanceRows->addWidget(EditDisLeft, 1, 1);
    distanceRows->addWidget(LabelRight, 2, 0);
    distanceRows->addWidget(EditDisRight, 2, 1);
    unit(distanceRows, 1, distance);
    unit(distanceRows, 2, distance);
    layout->addWidget(distance);

    BitBtn1 = Named(new QPushButton(QStringLiteral("确  定"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    layout->addWidget(BitBtn1);

    // clicked comes from the user's action and not from setChecked, so filling the dialog in
    // showEvent does not run these handlers.
    connect(CheckBoxBT, &QCheckBox::clicked, this, [this] { CheckBoxBTClick(); });
    connect(CheckBoxFrame, &QCheckBox::clicked, this, [this] { CheckBoxFrameClick(); });
    connect(RadioLeft, &QRadioButton::clicked, this, [this] { RadioLeftClick(); });
    // Both buttons use one handler, since it reads the resulting state and not which button was
    // pressed.
    connect(RadioRight, &QRadioButton::clicked, this, [this] { RadioLeftClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFormWindoor::showEvent(QShowEvent* event)
{
    // Values() hands over what the widgets hold now, so this must come before the first setText
    // below.
    const WindoorValues values = ReadWindoorRecord(WindoorText, Values());
    EditWidth->setText(Q(values.width));
    EditHeight->setText(Q(values.height));
    EditZpos->setText(Q(values.zpos));
    CheckBoxBT->setChecked(values.hasbt);
    EditBtHeight->setText(Q(values.btheight));
    CheckBoxFrame->setChecked(values.hasframe);
    EditFrameWidth->setText(Q(values.framewidth));
    // Called by hand because the setChecked calls above emit no clicked signal; otherwise the
    // height and width edits would keep the enabled state of the previous record.
    CheckBoxBTClick();
    CheckBoxFrameClick();
    // The enabled state of the radio buttons is also where the flag is stored: Values reads
    // distanceEnabled back from it.
    RadioLeft->setEnabled(values.distanceEnabled);
    RadioRight->setEnabled(values.distanceEnabled);
    EditDisLeft->setText(Q(values.disleft));
    EditDisRight->setText(Q(values.disright));
    QDialog::showEvent(event);
}

void TFormWindoor::CheckBoxBTClick()
{
    EditBtHeight->setEnabled(CheckBoxBT->isChecked());
    LabelBtHeight->setEnabled(CheckBoxBT->isChecked());
}

void TFormWindoor::CheckBoxFrameClick()
{
    EditFrameWidth->setEnabled(CheckBoxFrame->isChecked());
    LabelFrameWidth->setEnabled(CheckBoxFrame->isChecked());
}

void TFormWindoor::RadioLeftClick()
{
    // Not left means right, as one of the two is checked. After a click on RadioRight, left is
    // false: the left edit goes grey and the right one opens.
    const bool left = RadioLeft->isChecked();
    EditDisLeft->setEnabled(left);
    LabelLeft->setEnabled(left);
    EditDisRight->setEnabled(!left);
    LabelRight->setEnabled(!left);
}

WindoorValues TFormWindoor::Values() const
{
    // The texts are copied as typed, without conversion or range check; judging them is left to
    // WriteWindoorAnswer. A disabled edit still gives its text.
    WindoorValues values;
    values.width = S(EditWidth);
    values.height = S(EditHeight);
    values.zpos = S(EditZpos);
    values.hasbt = CheckBoxBT->isChecked();
    values.btheight = S(EditBtHeight);
    values.hasframe = CheckBoxFrame->isChecked();
    values.framewidth = S(EditFrameWidth);
    // isEnabled is also false while the dialog or the group box is disabled, so Values should be
    // read with both enabled.
    values.distanceEnabled = RadioLeft->isEnabled() && RadioRight->isEnabled();
    values.disleft = S(EditDisLeft);
    values.disright = S(EditDisRight);
    return values;
}

void TFormWindoor::BitBtn1Click()
{
    // The former record goes in along with the widget values and the chosen side. Without an
    // answer the dialog stays open with the user's input and WindoorText is unchanged.
    const auto answer = WriteWindoorAnswer(WindoorText, Values(), RadioLeft->isChecked());
    if (!answer) {
        platform::ui::MessageBox("输入数值不合法！", "提示");
        return;
    }
    // Stored before accept(), so whoever is told of the acceptance already finds the new record.
    // Closing the dialog another way leaves the old one.
    WindoorText = *answer;
    accept();
}

}  // namespace designer
