// The select-by-name dialog.
#include "designer/Uselbyname.h"

#include "designer/FormParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace designer {

namespace {

// Lets the user pick one plan object from a filtered list of names and leaves its number in
// SelectedIndex. The caller sets PlanObjectList before showing; showEvent then resets the choice
// and builds the rows, and a click on a filter box builds them again from the boxes' present
// state. Each row carries its object's number under this role, because filtering makes row
// positions useless as object numbers. The OK button and a double click both read that number back
// and accept.
constexpr int NumberRole = Qt::UserRole;

}  // namespace

TFormSelByName::TFormSelByName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelByName"));
    setWindowTitle(QStringLiteral("选择物体"));
    auto* layout = new QHBoxLayout(this);

    auto* listGroup = new QGroupBox(QStringLiteral("物体列表"), this);
    auto* listLayout = new QVBoxLayout(listGroup);
    ListViewNodePic = Named(new QTreeWidget(listGroup), "ListViewNodePic");
    ListViewNodePic->setColumnCount(1);
    ListViewNodePic->setHeaderLabels({QStringLiteral("名称")});
    // The rows are added at the top level, in tree mode too, so there are no branches to expand.
    ListViewNodePic->setRootIsDecorated(false);
    ListViewNodePic->header()->setStretchLastSection(false);
    ListViewNodePic->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewNodePic->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewNodePic->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; }"));
    ListViewNodePic->setMinimumSize(270, 320);
    listLayout->addWidget(ListViewNodePic);
    layout->addWidget(listGroup);

    auto* side = new QVBoxLayout;
    auto* filterGroup = new QGroupBox(QStringLiteral("类型过滤"), this);
    auto* filterLayout = new QVBoxLayout(filterGroup);
    // The order is that of the filter's categories, since the index ties the parts together: entry
    // 3, CheckBoxBiaoZhu, becomes FilterBoxes[3] and is read into filter.shown[3]. Moving an entry
    // alone would make its box filter another category.
    static constexpr std::array<std::pair<const char*, const char*>, ObjectCategoryCount> Boxes = {{
        {"CheckBoxRoom", "矩形房间"},
        {"CheckBoxXwall", "异型墙体"},
        {"CheckBoxParts", "一般物体"},
        {"CheckBoxBiaoZhu", "标注"},
        {"CheckBoxShape", "图形"},
        {"CheckBoxHide", "隐藏物体"},
        {"CheckBoxFreewall", "自由墙"},
        {"CheckBoxFloor", "地面"},
    }};
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
        FilterBoxes[i] = Named(new QCheckBox(QString::fromUtf8(Boxes[i].second), filterGroup), Boxes[i].first);
        FilterBoxes[i]->setChecked(true);
        filterLayout->addWidget(FilterBoxes[i]);
        // The clicked signal comes from the user and not from setChecked, so ticking the boxes
        // here builds no list.
        connect(FilterBoxes[i], &QCheckBox::clicked, this, [this] { CheckBoxRoomClick(); });
    }
    side->addWidget(filterGroup);
    CheckBoxTree = Named(new QCheckBox(QStringLiteral("父子关系"), this), "CheckBoxTree");
    connect(CheckBoxTree, &QCheckBox::clicked, this, [this] { CheckBoxRoomClick(); });
    side->addWidget(CheckBoxTree);
    side->addStretch();
    BitBtnOk = Named(new QPushButton(QStringLiteral("选定(&O)"), this), "BitBtnOk");
    BitBtnOk->setDefault(true);
    BitBtnCancel = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "BitBtnCancel");
    side->addWidget(BitBtnOk);
    side->addWidget(BitBtnCancel);
    layout->addLayout(side);

    connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListViewNodePic, &QTreeWidget::itemDoubleClicked, this, [this] { ListViewNodePicDblClick(); });
}

void TFormSelByName::showEvent(QShowEvent* event)
{
    // The width holds because stretching of the last section is off; 245 leaves 25 pixels of the
    // list's minimum width of 270.
    ListViewNodePic->setColumnWidth(0, 245);
    // Without the reset, OK with nothing selected would return the number chosen at an earlier
    // showing.
    SelectedIndex = -1;
    CheckBoxRoomClick();
    QDialog::showEvent(event);
}

// Clearing the list also drops the selection, so after a filter change the user has to select a
// row again. With no object list set, the list just stays empty.
void TFormSelByName::CheckBoxRoomClick()
{
    ListViewNodePic->clear();
    if (!PlanObjectList)
        return;
    SelByNameFilter filter;
    for (std::size_t i = 0; i < FilterBoxes.size(); ++i)
        filter.shown[i] = FilterBoxes[i]->isChecked();
    filter.tree = CheckBoxTree->isChecked();
    for (const auto& row : BuildSelByNameRows(*PlanObjectList, filter)) {
        auto* item = new QTreeWidgetItem(ListViewNodePic, {QString::fromStdString(row.text)});
        item->setData(0, NumberRole, row.number);
    }
}

void TFormSelByName::BitBtnOkClick()
{
    // The current item can merely have the keyboard focus, so it must be selected as well.
    // Otherwise the dialog is still accepted with SelectedIndex at -1, and callers have to test
    // for that even after OK.
    if (const auto* item = ListViewNodePic->currentItem(); item && item->isSelected())
        SelectedIndex = item->data(0, NumberRole).toInt();
    accept();
}

void TFormSelByName::ListViewNodePicDblClick()
{
    const auto* item = ListViewNodePic->currentItem();
    // Unlike OK, a double click that leaves no selected item keeps the dialog open.
    if (!item || !item->isSelected())
        return;
    SelectedIndex = item->data(0, NumberRole).toInt();
    accept();
}

}  // namespace designer
