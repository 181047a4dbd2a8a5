// The simple room dialog's controls.
#include "designer/Uroom.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {

namespace {

QLineEdit* SizeEdit(QWidget* parent, const char* name, const char* text)
{
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox* List(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

}  // namespace

TFormRoom::TFormRoom(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRoom"));
    setWindowTitle(QStringLiteral("简单房间"));
    ComboBox1 = List(this, "ComboBox1", {QStringLiteral("矩形房间"), QStringLiteral("L形房间")});
    EditHeight = SizeEdit(this, "EditHeight", "2800");
    EditAL = SizeEdit(this, "EditAL", "5000");
    EditBL = SizeEdit(this, "EditBL", "4000");
    EditCL = SizeEdit(this, "EditCL", "5000");
    EditDL = SizeEdit(this, "EditDL", "2000");
    EditCL->setEnabled(false);
    EditDL->setEnabled(false);
    ComboBox2 = List(this, "ComboBox2", {"0", "90", "180", "270"});
    ComboBox2->setEnabled(false);
    EditThick = SizeEdit(this, "EditThick", "120");
    ComboBoxType = List(this, "ComboBoxType", {QStringLiteral("内墙"), QStringLiteral("中轴")});
    BitBtnOk = new QPushButton(QStringLiteral("创建房间"), this);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnOk->setDefault(true);
    BitBtnClose = new QPushButton(QStringLiteral("取消(&C)"), this);
    BitBtnClose->setObjectName(QStringLiteral("BitBtnClose"));
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("形状类型"), ComboBox1);
    form->addRow(QStringLiteral("房高："), EditHeight);
    form->addRow(QStringLiteral("A边长："), EditAL);
    form->addRow(QStringLiteral("B边长："), EditBL);
    form->addRow(QStringLiteral("C边长："), EditCL);
    form->addRow(QStringLiteral("D边长："), EditDL);
    form->addRow(QStringLiteral("转角："), ComboBox2);
    form->addRow(QStringLiteral("墙厚："), EditThick);
    form->addRow(QStringLiteral("测量方法："), ComboBoxType);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnOk);
    buttons->addWidget(BitBtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

}  // namespace designer
