// The settings dialog's pages and controls.
#include "designer/Usnapset.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace designer {

namespace {

template <typename Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

}  // namespace

TFormSnapSet::TFormSnapSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSnapSet"));
    setWindowTitle(QStringLiteral("参数设置"));
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    TabSheet3 = Named(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("网格设置"));
    PageControl1->addTab(TabSheet2, QStringLiteral("综合设置"));
    PageControl1->addTab(TabSheet3, QStringLiteral("店面信息"));

    CheckBoxSnapGrid = Named(new QCheckBox(QStringLiteral("捕捉网格"), TabSheet1), "CheckBoxSnapGrid");
    CheckBoxSnapCenter = Named(new QCheckBox(QStringLiteral("捕捉中点"), TabSheet1), "CheckBoxSnapCenter");
    CheckBoxSnapEnd = Named(new QCheckBox(QStringLiteral("捕捉端点"), TabSheet1), "CheckBoxSnapEnd");
    CheckBoxSnapEdge = Named(new QCheckBox(QStringLiteral("捕捉边线"), TabSheet1), "CheckBoxSnapEdge");
    CheckBoxAlign = Named(new QCheckBox(QStringLiteral("物体对齐"), TabSheet1), "CheckBoxAlign");
    auto* grid = new QVBoxLayout(TabSheet1);
    for (QCheckBox* box : {CheckBoxSnapGrid, CheckBoxSnapCenter, CheckBoxSnapEnd, CheckBoxSnapEdge, CheckBoxAlign})
        grid->addWidget(box);
    grid->addStretch();

    EditWallHeight = Named(new QLineEdit(TabSheet2), "EditWallHeight");
    EditWallThick = Named(new QLineEdit(TabSheet2), "EditWallThick");
    RadioButtonSoft = Named(new QRadioButton(QStringLiteral("软件加速"), TabSheet2), "RadioButtonSoft");
    RadioButtonMiddle = Named(new QRadioButton(QStringLiteral("中线"), TabSheet2), "RadioButtonMiddle");
    RadioButtonInside = Named(new QRadioButton(QStringLiteral("内线"), TabSheet2), "RadioButtonInside");
    RadioButtonOutside = Named(new QRadioButton(QStringLiteral("外线"), TabSheet2), "RadioButtonOutside");
    auto* walls = new QFormLayout(TabSheet2);
    walls->addRow(QStringLiteral("墙高（mm）："), EditWallHeight);
    walls->addRow(QStringLiteral("墙厚（mm）："), EditWallThick);
    walls->addRow(RadioButtonMiddle);
    walls->addRow(RadioButtonInside);
    walls->addRow(RadioButtonOutside);
    walls->addRow(RadioButtonSoft);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(buttons);
}

}  // namespace designer
