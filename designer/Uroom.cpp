// The simple room dialog's controls.
#include "designer/Uroom.h"

#include "planmovie/protocol/RoomShapePreview.h"

#include "platform/ui/MessageBox.h"
#include "protocol/MovieNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace designer {

namespace {

QComboBox* List(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

std::string EditText(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

}  // namespace

TFormRoom::TFormRoom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRoom"));
    setWindowTitle(QStringLiteral("简单房间"));
    auto* grid = new QGridLayout;
    // One validator serves all size edits and belongs to the dialog. It lets an empty text
    // through, which is why accept() still has to check the input.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    int row = 0;
    // Appends one grid row and hands back the caption and the unit label, so that a row can be
    // greyed as a whole. The unit is null for rows that are not in millimetres.
    const auto addRow = [&](const char* label, QWidget* control, bool mm) {
        auto* caption = new QLabel(QString::fromUtf8(label), this);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1);
        QLabel* unit = mm ? new QLabel(QStringLiteral("毫米"), this) : nullptr;
        if (unit)
            grid->addWidget(unit, row, 2);
        ++row;
        return std::pair{caption, unit};
    };
    const auto sizeEdit = [&](const char* name, const char* text) {
        auto* edit = new QLineEdit(QString::fromUtf8(text), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setValidator(digits);
        return edit;
    };
    // Qt's default tab order is the order of creation, so the controls are made in the order of
    // their rows below.
    ComboBox1 = List(this, "ComboBox1", {QStringLiteral("矩形房间"), QStringLiteral("L形房间")});
    EditHeight = sizeEdit("EditHeight", "2800");
    EditAL = sizeEdit("EditAL", "5000");
    EditBL = sizeEdit("EditBL", "4000");
    EditCL = sizeEdit("EditCL", "5000");
    EditDL = sizeEdit("EditDL", "2000");
    ComboBox2 = List(this, "ComboBox2", {"0", "90", "180", "270"});
    EditThick = sizeEdit("EditThick", "120");
    ComboBoxType = List(this, "ComboBoxType", {QStringLiteral("内墙"), QStringLiteral("中轴")});

    addRow("形状类型", ComboBox1, false);
    addRow("房高：", EditHeight, true);
    addRow("A边长：", EditAL, true);
    addRow("B边长：", EditBL, true);
    const auto [labelC, unitC] = addRow("C边长：", EditCL, true);
    const auto [labelD, unitD] = addRow("D边长：", EditDL, true);
    const auto [labelTurn, noUnit] = addRow("转角：", ComboBox2, false);
    (void)noUnit;
    addRow("墙厚：", EditThick, true);
    addRow("测量方法：", ComboBoxType, false);
    // Captions and units are greyed together with their controls. unitC and unitD are never null
    // here, as both rows were added with a unit.
    lControls_ = {EditCL, EditDL, labelC, labelD, unitC, unitD, labelTurn, ComboBox2};

    ShockwaveFlash1 = new planmovie::RoomShapePreview(this);
    ShockwaveFlash1->setObjectName(QStringLiteral("ShockwaveFlash1"));
    ShockwaveFlash1->setFixedSize(191, 191);

    BitBtnOk = new QPushButton(QStringLiteral("创建房间"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnClose = new QPushButton(QStringLiteral("取消(&C)"), this);
    BitBtnClose->setObjectName(QStringLiteral("BitBtnClose"));
    // accept is virtual, so this connection reaches TFormRoom::accept and its check, not the base
    // version directly.
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::reject);
    // activated is sent for the user's choices only. Code that sets an index itself must call
    // ComboBox1Change or ComboBox2Change to bring the preview and the enabled controls into line.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });

    auto* top = new QHBoxLayout;
    top->addWidget(ShockwaveFlash1, 0, Qt::AlignTop);
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnClose);
    auto* layout = new QVBoxLayout(this);
    // Its size is its contents': a window manager then offers no resizing edge below the buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Fits the initial choice, index 0, the rectangular room.
    for (QWidget* control : lControls_)
        control->setEnabled(false);
}

// The views need not end in a zero byte, so their sizes are passed along with the data.
void TFormRoom::SetPreviewVariable(std::string_view name, std::string_view value)
{
    ShockwaveFlash1->SetVariable(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                                 QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

// The preview gets the list index as text, "0" or "1"; only index 1, the L-shape, enables the
// controls of the C and D sides and the turn.
void TFormRoom::ComboBox1Change()
{
    const int shape = ComboBox1->currentIndex();
    SetPreviewVariable(protocol::movie::RoomType, std::to_string(shape));
    for (QWidget* control : lControls_)
        control->setEnabled(shape == 1);
}

// Sends the degrees as shown, such as "90", and not the list index.
void TFormRoom::ComboBox2Change()
{
    SetPreviewVariable(protocol::movie::RotateCommand, ComboBox2->currentText().toStdString());
}

// The values are given by position, so their order must follow the fields of RoomWizardInput.
// Sizes stay unparsed texts, and C, D and the turn are filled in for a rectangular room too,
// although their controls are disabled then.
RoomWizardInput TFormRoom::Input() const
{
    return {ComboBox1->currentIndex() == 1, ComboBoxType->currentIndex() == 1, EditText(EditHeight), EditText(EditAL),
            EditText(EditBL), EditText(EditCL), EditText(EditDL), ComboBox2->currentText().toStdString(), EditText(EditThick)};
}

// The command is built only to see whether the input yields one; its result is dropped here. On
// failure the base accept is not called, so the dialog stays open with the typed texts for
// correction.
void TFormRoom::accept()
{
    if (!RoomWizardCommand(Input())) {
        platform::ui::MessageBox("输入数值不合法！", "提示");
        return;
    }
    QDialog::accept();
}

}  // namespace designer
