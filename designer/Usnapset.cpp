// The settings dialog's pages, its edits' rules and what its callers hand on.
#include "designer/Usnapset.h"

#include "designer/FormParts.h"

#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "protocol/MovieNames.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace designer {

namespace {

// Builds the tabbed settings dialog, keeps its numbers within their limits and turns its state
// into values for the callers. Grid sizes are stored while they are typed and corrected when the
// edit is left; the snap distance also goes straight to the plan editor. The general and shop
// pages check their texts when their buttons are pressed and accept only if these pass. Each way
// of closing runs through done, which repeats the corrections still due. Afterwards the callers
// fetch the results through the const methods. Text that does not read as an int comes back from
// here as no value.
std::optional<int> WholeNumber(const QLineEdit* edit)
{
    int value = 0;
    if (TryStrToInt(edit->text().toStdString(), value))
        return value;
    return std::nullopt;
}

constexpr char NotANumber[] = "请输入整数。";

}  // namespace

TFormSnapSet::TFormSnapSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSnapSet"));
    setWindowTitle(QStringLiteral("参数设置"));
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    // The pages start without a parent; addTab gives them to the tab control, which then owns
    // them.
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    TabSheet3 = Named(new QWidget, "TabSheet3");
    TabSheet4 = Named(new QWidget, "TabSheet4");
    PageControl1->addTab(TabSheet1, QStringLiteral("网格设置"));
    PageControl1->addTab(TabSheet2, QStringLiteral("综合设置"));
    PageControl1->addTab(TabSheet3, QStringLiteral("店面信息"));
    PageControl1->addTab(TabSheet4, QStringLiteral("线形参数"));
    // Hiding needs the page to be in the tab control already. The page is still built below, so a
    // caller can show it later with SetTabVisible.
    SetTabVisible(TabSheet4, false);
    BuildGridPage();
    BuildGeneralPage();
    BuildShopPage();
    BuildPolylinePage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
}

void TFormSnapSet::BuildGridPage()
{
    auto* grid = Named(new QGroupBox(QStringLiteral("网格"), TabSheet1), "GroupBoxGrid");
    EditGridSize = DigitsEdit(grid, "EditGridSize", "200");
    EditGridExtent = DigitsEdit(grid, "EditGridExtent", "20000");
    auto* gridRows = new QGridLayout(grid);
    gridRows->addWidget(new QLabel(QStringLiteral("网格大小："), grid), 0, 0);
    gridRows->addWidget(EditGridSize, 0, 1);
    gridRows->addWidget(new QLabel(QStringLiteral("mm"), grid), 0, 2);
    gridRows->addWidget(new QLabel(QStringLiteral("网格范围："), grid), 1, 0);
    gridRows->addWidget(EditGridExtent, 1, 1);
    gridRows->addWidget(new QLabel(QStringLiteral("mm"), grid), 1, 2);

    auto* snap = Named(new QGroupBox(QStringLiteral("捕捉"), TabSheet1), "GroupBoxSnap");
    CheckBoxSnapGrid = Named(new QCheckBox(QStringLiteral("网格"), snap), "CheckBoxSnapGrid");
    CheckBoxSnapCenter = Named(new QCheckBox(QStringLiteral("中心"), snap), "CheckBoxSnapCenter");
    CheckBoxSnapEnd = Named(new QCheckBox(QStringLiteral("端点"), snap), "CheckBoxSnapEnd");
    CheckBoxSnapEdge = Named(new QCheckBox(QStringLiteral("边线"), snap), "CheckBoxSnapEdge");
    CheckBoxAlign = Named(new QCheckBox(QStringLiteral("对齐"), snap), "CheckBoxAlign");
    // Hidden and in no layout, but its state is still sent with the other snap flags; it stays
    // false unless code ticks it.
    CheckBoxAlign->hide();
    for (QCheckBox* box : {CheckBoxSnapGrid, CheckBoxSnapCenter, CheckBoxSnapEnd, CheckBoxSnapEdge})
        box->setChecked(true);
    EditMinDis = DigitsEdit(snap, "EditMinDis", "200");
    auto* snapRows = new QGridLayout(snap);
    snapRows->addWidget(CheckBoxSnapGrid, 0, 0);
    snapRows->addWidget(CheckBoxSnapCenter, 0, 1);
    snapRows->addWidget(CheckBoxSnapEnd, 1, 0);
    snapRows->addWidget(CheckBoxSnapEdge, 1, 1);
    snapRows->addWidget(new QLabel(QStringLiteral("距离："), snap), 2, 0);
    snapRows->addWidget(EditMinDis, 2, 1);
    snapRows->addWidget(new QLabel(QStringLiteral("mm"), snap), 2, 2);

    auto* page = new QVBoxLayout(TabSheet1);
    page->addWidget(grid);
    page->addWidget(snap);
    page->addStretch();

    // The textChanged signal fires for setText as well as for typing, so a correction written by
    // an exit handler passes through the change handler again. The editingFinished signal comes on
    // Enter or when the focus leaves.
    connect(EditGridSize, &QLineEdit::textChanged, this, [this] { EditGridSizeChange(); });
    connect(EditGridExtent, &QLineEdit::textChanged, this, [this] { EditGridExtentChange(); });
    connect(EditGridSize, &QLineEdit::editingFinished, this, [this] { EditGridSizeExit(); });
    connect(EditGridExtent, &QLineEdit::editingFinished, this, [this] { EditGridExtentExit(); });
    connect(EditMinDis, &QLineEdit::textChanged, this, [this] { EditMinDisChange(); });
    connect(EditMinDis, &QLineEdit::editingFinished, this, [this] { EditMinDisExit(); });
}

void TFormSnapSet::BuildGeneralPage()
{
    // Radio buttons with the same parent exclude each other, so the group box as parent keeps this
    // choice apart from the acceleration choice below.
    auto* drawing = Named(new QGroupBox(QStringLiteral("画墙方式"), TabSheet2), "GroupBoxDrawWall");
    RadioButtonMiddle = Named(new QRadioButton(QStringLiteral("中轴"), drawing), "RadioButtonMiddle");
    RadioButtonInside = Named(new QRadioButton(QStringLiteral("内墙"), drawing), "RadioButtonInside");
    RadioButtonOutside = Named(new QRadioButton(QStringLiteral("外墙"), drawing), "RadioButtonOutside");
    RadioButtonMiddle->setChecked(true);
    auto* drawingRow = new QHBoxLayout(drawing);
    for (QRadioButton* button : {RadioButtonMiddle, RadioButtonInside, RadioButtonOutside})
        drawingRow->addWidget(button);

    auto* defaults = Named(new QGroupBox(QStringLiteral("默认值"), TabSheet2), "GroupBoxDefaults");
    EditWallHeight = DigitsEdit(defaults, "EditWallHeight", "2800");
    EditWallThick = DigitsEdit(defaults, "EditWallThick", "120");
    auto* defaultRows = new QGridLayout(defaults);
    defaultRows->addWidget(new QLabel(QStringLiteral("墙高："), defaults), 0, 0);
    defaultRows->addWidget(EditWallHeight, 0, 1);
    defaultRows->addWidget(new QLabel(QStringLiteral("毫米"), defaults), 0, 2);
    defaultRows->addWidget(new QLabel(QStringLiteral("墙厚："), defaults), 1, 0);
    defaultRows->addWidget(EditWallThick, 1, 1);
    defaultRows->addWidget(new QLabel(QStringLiteral("毫米"), defaults), 1, 2);

    auto* acceleration = Named(new QGroupBox(QStringLiteral("三维加速显示"), TabSheet2), "GroupBoxAcceleration");
    RadioButtonHard = Named(new QRadioButton(QStringLiteral("硬加速"), acceleration), "RadioButtonHard");
    RadioButtonSoft = Named(new QRadioButton(QStringLiteral("软加速"), acceleration), "RadioButtonSoft");
    RadioButtonHard->setToolTip(QStringLiteral("速度快但光源数受限制"));
    RadioButtonSoft->setToolTip(QStringLiteral("速度稍慢但光源数无限制"));
    RadioButtonHard->setChecked(true);
    auto* accelerationRow = new QHBoxLayout(acceleration);
    accelerationRow->addWidget(RadioButtonHard);
    accelerationRow->addWidget(RadioButtonSoft);

    BitBtn1 = Named(new QPushButton(QStringLiteral("确认"), TabSheet2), "BitBtn1");
    auto* page = new QVBoxLayout(TabSheet2);
    page->addWidget(drawing);
    page->addWidget(defaults);
    page->addWidget(acceleration);
    page->addWidget(BitBtn1, 0, Qt::AlignRight);
    page->addStretch();

    // With clicked, setting a button from code does not bring up the restart message.
    for (QRadioButton* button : {RadioButtonHard, RadioButtonSoft})
        connect(button, &QRadioButton::clicked, this, [this] { RadioButtonSoftClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TFormSnapSet::BuildShopPage()
{
    EditSaleName = Named(new QLineEdit(TabSheet3), "EditSaleName");
    EditSaleAdd = Named(new QLineEdit(TabSheet3), "EditSaleAdd");
    EditSaleTel = Named(new QLineEdit(TabSheet3), "EditSaleTel");
    EditSaleShop = Named(new QLineEdit(TabSheet3), "EditSaleShop");
    // The hidden edit carries the stored SaleShop text from ShowShopInfo to StoreShopInfo, so it
    // is written back with the visible fields.
    EditSaleShop->hide();
    Button1 = Named(new QPushButton(QStringLiteral("确定"), TabSheet3), "Button1");
    auto* page = new QFormLayout(TabSheet3);
    page->addRow(QStringLiteral("店面名称："), EditSaleName);
    page->addRow(QStringLiteral("店面地址："), EditSaleAdd);
    page->addRow(QStringLiteral("联系电话："), EditSaleTel);
    page->addRow(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// The page is looked up by its widget, so callers do not depend on tab positions. The sheet must
// be one of PageControl1's pages.
void TFormSnapSet::SetTabVisible(QWidget* sheet, bool visible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(sheet), visible);
}

void TFormSnapSet::showEvent(QShowEvent* event)
{
    // Opens on the first page the caller left visible. With only TabSheet3 visible, indexes 0 and
    // 1 are passed over and 2 becomes current.
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (PageControl1->isTabVisible(i)) {
            PageControl1->setCurrentIndex(i);
            break;
        }
    }
    // These texts are what BitBtn1Click falls back to, so the caller has to fill the wall edits
    // before showing the dialog.
    wallHeightShown = EditWallHeight->text();
    wallThickShown = EditWallThick->text();
    QDialog::showEvent(event);
}

// Unreadable text, such as an emptied edit, leaves the last number in force. The minimum is not
// applied yet: typing 200 passes through 2 and 20, and correcting those would stop the user from
// finishing.
void TFormSnapSet::EditGridSizeChange()
{
    if (const auto value = WholeNumber(EditGridSize))
        GridSizeMm = *value;
}

// Works as for the grid size; a number below the minimum can stand here until EditGridExtentExit
// or done raises it.
void TFormSnapSet::EditGridExtentChange()
{
    if (const auto value = WholeNumber(EditGridExtent))
        GridExtentMm = *value;
}

// Takes the typed number, or keeps the one in force after a message, then raises it to the minimum
// and writes it back so that edit and number agree. With a minimum of 100, for example, a typed 50
// would become 100 in both. There is no upper limit here.
void TFormSnapSet::GridEditExit(QLineEdit* edit, int& value, int minimum)
{
    if (const auto typed = WholeNumber(edit))
        value = *typed;
    else
        platform::ui::MessageBox(NotANumber, "提示");
    value = std::max(value, minimum);
    edit->setText(QString::number(value));
}

void TFormSnapSet::EditGridSizeExit()
{
    GridEditExit(EditGridSize, GridSizeMm, MinGridSizeMm);
}

void TFormSnapSet::EditGridExtentExit()
{
    GridEditExit(EditGridExtent, GridExtentMm, MinGridExtentMm);
}

// Values in range go to the plan editor as they are typed; one outside the range is corrected
// when the edit is left, so that a number can be typed digit by digit.
void TFormSnapSet::EditMinDisChange()
{
    const auto value = WholeNumber(EditMinDis);
    // Both limits are themselves allowed. A number outside them leaves minDisMm and the plan
    // editor at the last good distance.
    if (!value || *value < MinSnapDistanceMm || *value > MaxSnapDistanceMm)
        return;
    minDisMm = *value;
    // The editor gets the distance in plan units, while minDisMm and the edit stay in millimetres.
    Host.SetVariable(protocol::movie::SnapMinDis, platform::text::FormatInt(minDisMm / PlanUnitMm));
}

void TFormSnapSet::EditMinDisExit()
{
    const auto value = WholeNumber(EditMinDis);
    if (!value) {
        platform::ui::MessageBox(NotANumber, "提示");
        // The distance in force stays; the plan editor has it already.
        const QSignalBlocker quiet(EditMinDis);
        EditMinDis->setText(QString::number(minDisMm));
    } else if (*value > MaxSnapDistanceMm) {
        // Signals are not blocked here: the new text runs EditMinDisChange, which stores the limit
        // and sends it to the plan editor. Blocking them would leave both at the old distance
        // while the edit shows the limit.
        EditMinDis->setText(QString::number(MaxSnapDistanceMm));
    } else if (*value < MinSnapDistanceMm) {
        // Reaches the plan editor in the same way as the upper limit.
        EditMinDis->setText(QString::number(MinSnapDistanceMm));
    }
}

// Only tells the user; the choice itself is read from the buttons in StoreGeneralSettings.
void TFormSnapSet::RadioButtonSoftClick()
{
    platform::ui::MessageBox("新的三维加速显示方式将在下次启动软件后生效。", "提示");
}

void TFormSnapSet::BitBtn1Click()
{
    if (!WholeNumber(EditWallHeight) || !WholeNumber(EditWallThick)) {
        platform::ui::MessageBox("墙高和墙厚必须是整数。", "提示");
        // Each edit is tested by itself so that a good entry survives. If 2800 and 120 were shown
        // and the user emptied the height and typed 150 for the thickness, the edits end as 2800
        // and 150, and the dialog stays open.
        if (!WholeNumber(EditWallHeight))
            EditWallHeight->setText(wallHeightShown);
        if (!WholeNumber(EditWallThick))
            EditWallThick->setText(wallThickShown);
        return;
    }
    accept();
}

void TFormSnapSet::Button1Click()
{
    // Refused texts stay in the edits for the user to change, and the dialog stays open.
    if (!ShopInfoAccepted(ShopTexts())) {
        platform::ui::MessageBox("输入内容有非法字符。", "提示");
        return;
    }
    accept();
}

// Both accept and reject end here. Escape can close the dialog while an edit still has the focus,
// so its exit handler may not have run. The corrections come before the base call so that they are
// finished when the caller gets its result.
void TFormSnapSet::done(int result)
{
    // However the dialog closes, the grid leaves it within its minimums.
    if (!WholeNumber(EditGridSize) || GridSizeMm < MinGridSizeMm)
        EditGridSizeExit();
    if (!WholeNumber(EditGridExtent) || GridExtentMm < MinGridExtentMm)
        EditGridExtentExit();
    // The number minDisMm is the last one in range, so a differing text is a sign of an entry that
    // was unreadable or out of range.
    if (EditMinDis->text() != QString::number(minDisMm))
        EditMinDisExit();
    QDialog::done(result);
}

// The grid numbers come from the members and not from the edits, so this is to be called after
// done has corrected them.
MovieAssignments TFormSnapSet::GridPageAssignments(std::string_view movieGridSize,
                                                   std::string_view movieGridExtent) const
{
    // The flags are filled by position: grid, centre, end, edge, align. As all are bool, a swapped
    // pair would still compile.
    const SnapFlags flags{CheckBoxSnapGrid->isChecked(), CheckBoxSnapCenter->isChecked(),
                          CheckBoxSnapEnd->isChecked(), CheckBoxSnapEdge->isChecked(), CheckBoxAlign->isChecked()};
    // The namespace prefix selects the free function; without it the name would mean this method,
    // which takes other arguments.
    return designer::GridPageAssignments(GridSizeMm, GridExtentMm, movieGridSize, movieGridExtent, flags);
}

// Middle is the fallback when neither of the other two buttons is checked.
std::string TFormSnapSet::DrawWallType() const
{
    return DrawWallTypeValue(RadioButtonInside->isChecked()    ? WallDrawing::Inside
                             : RadioButtonOutside->isChecked() ? WallDrawing::Outside
                                                               : WallDrawing::Middle);
}

// The wall texts are passed on as they stand, without a check here. BitBtn1Click is what makes
// sure they are whole numbers, so call this after the general page was accepted.
void TFormSnapSet::StoreGeneralSettings(StringList& ini) const
{
    designer::StoreGeneralSettings(EditWallHeight->text().toStdString(), EditWallThick->text().toStdString(),
                                   RadioButtonSoft->isChecked(), ini);
}

// Has to run before StoreShopInfo: it also fills the hidden EditSaleShop, which would otherwise be
// stored with whatever it held before.
void TFormSnapSet::ShowShopInfo(const StringList& ini)
{
    const ShopInfo shop = ReadShopInfo(ini);
    EditSaleName->setText(QString::fromStdString(shop.SaleName));
    EditSaleTel->setText(QString::fromStdString(shop.SaleTel));
    EditSaleAdd->setText(QString::fromStdString(shop.SaleAdd));
    EditSaleShop->setText(QString::fromStdString(shop.SaleShop));
}

// Makes no check of its own; Button1Click has tested the same texts before accepting.
void TFormSnapSet::StoreShopInfo(StringList& ini) const
{
    designer::StoreShopInfo(ShopTexts(), ini);
}

ShopInfo TFormSnapSet::ShopTexts() const
{
    // The order is name, telephone, address, shop, which differs from the page, where the address
    // comes before the telephone. All four are strings, so a mix-up would go unnoticed by the
    // compiler.
    return {EditSaleName->text().toStdString(), EditSaleTel->text().toStdString(), EditSaleAdd->text().toStdString(),
            EditSaleShop->text().toStdString()};
}

}  // namespace designer
