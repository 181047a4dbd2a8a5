// The room parameter dialog's controls, bound to the values of its property record.
#include "designer/Uroompara.h"
#include "designer/TextParts.h"

#include "designer/FormParts.h"

#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

namespace designer {

namespace {

// The validator admits digits and also an empty text, so editingFinished is still sent for a
// cleared edit. It knows no range: for the edits listed in numberEdits that is left to
// NumberEditExit. Each validator is owned by its edit.
QLineEdit* NumberEditControl(QWidget* parent, const char* name, const char* text)
{
    auto* edit = Named(new QLineEdit(QString::fromLatin1(text), parent), name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMaximumWidth(80);
    return edit;
}

// The fixed size is also the size to which ShowPicture scales. A QLabel has no click signal, so
// clicks arrive through the dialog's eventFilter.
QLabel* PictureControl(QWidget* parent, const char* name)
{
    auto* image = Named(new QLabel(parent), name);
    image->setFixedSize(120, 90);
    image->setFrameShape(QFrame::Box);
    image->setAlignment(Qt::AlignCenter);
    image->setCursor(Qt::PointingHandCursor);
    image->setToolTip(QStringLiteral("点击选择图片"));
    return image;
}

QLabel* ShapeControl(QWidget* parent, const char* name)
{
    auto* shape = Named(new QLabel(parent), name);
    shape->setFixedSize(48, 24);
    shape->setFrameShape(QFrame::Box);
    // Without this the label would not paint its own background, and the palette colour set by
    // ShowColour would not show.
    shape->setAutoFillBackground(true);
    shape->setCursor(Qt::PointingHandCursor);
    shape->setToolTip(QStringLiteral("点击选择颜色"));
    return shape;
}

// Texts that would split the property record or the plan text around it.
bool SplitsRecord(const std::string& text)
{
    return text.find_first_of("&!|") != std::string::npos;
}

}  // namespace

TFormRoomPara::TFormRoomPara(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRoomPara"));
    setWindowTitle(QStringLiteral("房间参数"));
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    // The pages are made without a parent; addTab below hands them to the tab widget, which then
    // owns them.
    TabSheetFloor = Named(new QWidget, "TabSheetFloor");
    TabSheetWall = Named(new QWidget, "TabSheetWall");
    TabSheetWall1 = Named(new QWidget, "TabSheetWall1");
    TabSheetTop = Named(new QWidget, "TabSheetTop");
    PageControl1->addTab(TabSheetFloor, QStringLiteral("地面"));
    PageControl1->addTab(TabSheetWall, QStringLiteral("墙面"));
    PageControl1->addTab(TabSheetWall1, QStringLiteral("外墙面"));
    PageControl1->addTab(TabSheetTop, QStringLiteral("顶面"));
    // The four builders must run before numberEdits is filled and the filters are installed,
    // because both use the control pointers that the builders set.
    BuildFloorTab();
    BuildWallTab();
    BuildWall1Tab();
    BuildTopTab();

    BitBtn1 = Named(new QPushButton(QStringLiteral("确定"), this), "BitBtn1");
    BitBtn2 = Named(new QPushButton(QStringLiteral("取消"), this), "BitBtn2");
    BitBtn1->setDefault(true);
    // OK does not go straight to accept: BitBtn1Click may refuse the input, and it writes the
    // record first. Cancel only rejects, so ObjectPropertyText keeps its old text even when values
    // has already changed.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    // Ties each whole-number edit to its field in values and its allowed range. ShowValues,
    // NumberEditExit and CommitEdits all work from this table, so an edit listed here needs no
    // code of its own there. Wall thickness, ceiling height and the two ring sizes are not listed:
    // they are kept as texts and read on OK.
    numberEdits = {
        {Editbmpw, &RoomParaValues::bmpw, MinPictureSize, INT_MAX},
        {Editbmpl, &RoomParaValues::bmpl, MinPictureSize, INT_MAX},
        {Editwbmpw, &RoomParaValues::wbmpw, MinPictureSize, INT_MAX},
        {Editwbmpl, &RoomParaValues::wbmpl, MinPictureSize, INT_MAX},
        {Edittbmpw, &RoomParaValues::tbmpw, MinPictureSize, INT_MAX},
        {Edittbmpl, &RoomParaValues::tbmpl, MinPictureSize, INT_MAX},
        {Editwbmpw1, &RoomParaValues::w1bmpw, MinPictureSize, INT_MAX},
        {Editwbmpl1, &RoomParaValues::w1bmpl, MinPictureSize, INT_MAX},
        {EditYaoh, &RoomParaValues::yaoh, MinWaistHeight, MaxWaistHeight},
        {EditYaoz, &RoomParaValues::yaoz, MinWaistLevel, MaxWaistLevel},
        {EditYaoh1, &RoomParaValues::yao1h, MinWaistHeight, MaxWaistHeight},
        {EditYaoz1, &RoomParaValues::yao1z, MinWaistLevel, MaxWaistLevel},
    };
    // The table row is captured by value, so the handler does not depend on the loop variable or
    // on the table's storage.
    for (const NumberEdit& bound : numberEdits)
        connect(bound.edit, &QLineEdit::editingFinished, this, [this, bound] { NumberEditExit(bound); });
    for (QLabel* image : {ImageFloor, ImageWall, ImageWall1, ImageTop, ImageYao, ImageYao1})
        image->installEventFilter(this);
    for (QLabel* shape : {ShapeWall, ShapeWall1, ShapeTop})
        shape->installEventFilter(this);
    // clicked is sent for the user's clicks but not for setChecked, so ShowValues has to call
    // these handlers itself after setting the boxes.
    connect(CheckBoxYao, &QCheckBox::clicked, this, [this] { CheckBoxYaoClick(); });
    connect(CheckBoxYao1, &QCheckBox::clicked, this, [this] { CheckBoxYao1Click(); });
    connect(CheckBoxSame, &QCheckBox::clicked, this, [this] { CheckBoxSameClick(); });
    // Shows the defaults of RoomParaValues before any record is read. This replaces the starting
    // texts and ticks that the builders gave to the controls bound to values.
    ShowValues();
}

void TFormRoomPara::BuildFloorTab()
{
    LabelRoomType = Named(new QLabel(QStringLiteral("房间名称："), TabSheetFloor), "LabelRoomType");
    ComboBoxSType = Named(new QComboBox(TabSheetFloor), "ComboBoxSType");
    // The listed names are suggestions; any text may be typed, which is why BitBtn1Click checks
    // the name before saving it.
    ComboBoxSType->setEditable(true);
    for (const char* room : {"客厅", "餐厅", "厨房", "卫生间", "大堂", "客厅(含餐厅)", "卧室", "主卧室", "书房", "儿童房",
                             "客房", "衣帽间"})
        ComboBoxSType->addItem(QString::fromUtf8(room));
    ImageFloor = PictureControl(TabSheetFloor, "ImageFloor");
    Editbmpw = NumberEditControl(TabSheetFloor, "Editbmpw", "600");
    Editbmpl = NumberEditControl(TabSheetFloor, "Editbmpl", "600");
    auto* grid = new QGridLayout(TabSheetFloor);
    grid->addWidget(LabelRoomType, 0, 0);
    grid->addWidget(ComboBoxSType, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("地面材质："), TabSheetFloor), 1, 0);
    grid->addWidget(ImageFloor, 1, 1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("宽度(mm)："), TabSheetFloor), 1, 2);
    grid->addWidget(Editbmpw, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("长度(mm)："), TabSheetFloor), 2, 2);
    grid->addWidget(Editbmpl, 2, 3);
    // The empty row below the controls takes the spare height, so the rows above keep together at
    // the top.
    grid->setRowStretch(4, 1);
}

void TFormRoomPara::BuildWallTab()
{
    QWidget* tab = TabSheetWall;
    ImageWall = PictureControl(tab, "ImageWall");
    ShapeWall = ShapeControl(tab, "ShapeWall");
    Editwbmpw = NumberEditControl(tab, "Editwbmpw", "600");
    Editwbmpl = NumberEditControl(tab, "Editwbmpl", "600");
    CheckBoxTj = Named(new QCheckBox(QStringLiteral("踢脚线"), tab), "CheckBoxTj");
    CheckBoxTh = Named(new QCheckBox(QStringLiteral("顶角线"), tab), "CheckBoxTh");
    // Hidden and in no layout, yet still filled by ShowValues and read back on OK, so the record's
    // thxian value passes through the dialog unchanged.
    CheckBoxTh->hide();
    CheckBoxYao = Named(new QCheckBox(QStringLiteral("腰线"), tab), "CheckBoxYao");
    EditYaoh = NumberEditControl(tab, "EditYaoh", "100");
    EditYaoz = NumberEditControl(tab, "EditYaoz", "1000");
    ImageYao = PictureControl(tab, "ImageYao");
    CheckBoxBool = Named(new QCheckBox(QStringLiteral("允许扣洞"), tab), "CheckBoxBool");
    CheckBoxBool->setChecked(true);
    EditThick = NumberEditControl(tab, "EditThick", "120");
    EditThick->setEnabled(false);
    // The list type is spelled out because the line edits and the label have different pointer
    // types, from which no common type can be deduced. The state fits an unticked CheckBoxYao.
    for (QWidget* waist : std::initializer_list<QWidget*>{EditYaoh, EditYaoz, ImageYao})
        waist->setEnabled(false);

    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("墙面材质："), tab), 0, 0);
    grid->addWidget(ImageWall, 0, 1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("颜色："), tab), 0, 2);
    grid->addWidget(ShapeWall, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("宽度(mm)："), tab), 1, 2);
    grid->addWidget(Editwbmpw, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("高度(mm)："), tab), 2, 2);
    grid->addWidget(Editwbmpl, 2, 3);
    grid->addWidget(CheckBoxTj, 3, 0);
    grid->addWidget(CheckBoxBool, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("墙厚(mm)："), tab), 3, 2);
    grid->addWidget(EditThick, 3, 3);
    grid->addWidget(CheckBoxYao, 4, 0);
    grid->addWidget(ImageYao, 4, 1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("高度："), tab), 4, 2);
    grid->addWidget(EditYaoh, 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("标高："), tab), 5, 2);
    grid->addWidget(EditYaoz, 5, 3);
    grid->setRowStretch(7, 1);
}

void TFormRoomPara::BuildWall1Tab()
{
    QWidget* tab = TabSheetWall1;
    CheckBoxSame = Named(new QCheckBox(QStringLiteral("里外一致"), tab), "CheckBoxSame");
    CheckBoxSame->setChecked(true);
    ImageWall1 = PictureControl(tab, "ImageWall1");
    ShapeWall1 = ShapeControl(tab, "ShapeWall1");
    Editwbmpw1 = NumberEditControl(tab, "Editwbmpw1", "600");
    Editwbmpl1 = NumberEditControl(tab, "Editwbmpl1", "600");
    CheckBoxTj1 = Named(new QCheckBox(QStringLiteral("踢脚线"), tab), "CheckBoxTj1");
    CheckBoxTh1 = Named(new QCheckBox(QStringLiteral("顶角线"), tab), "CheckBoxTh1");
    // Kept out of sight like CheckBoxTh, and likewise only carries its value from the record and
    // back.
    CheckBoxTh1->hide();
    CheckBoxYao1 = Named(new QCheckBox(QStringLiteral("腰线"), tab), "CheckBoxYao1");
    EditYaoh1 = NumberEditControl(tab, "EditYaoh1", "100");
    EditYaoz1 = NumberEditControl(tab, "EditYaoz1", "1000");
    ImageYao1 = PictureControl(tab, "ImageYao1");

    auto* grid = new QGridLayout(tab);
    grid->addWidget(CheckBoxSame, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("外墙材质："), tab), 1, 0);
    grid->addWidget(ImageWall1, 1, 1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("颜色："), tab), 1, 2);
    grid->addWidget(ShapeWall1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("宽度(mm)："), tab), 2, 2);
    grid->addWidget(Editwbmpw1, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("高度(mm)："), tab), 3, 2);
    grid->addWidget(Editwbmpl1, 3, 3);
    grid->addWidget(CheckBoxTj1, 4, 0);
    grid->addWidget(CheckBoxYao1, 5, 0);
    grid->addWidget(ImageYao1, 5, 1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("高度："), tab), 5, 2);
    grid->addWidget(EditYaoh1, 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("标高："), tab), 6, 2);
    grid->addWidget(EditYaoz1, 6, 3);
    grid->setRowStretch(8, 1);
}

void TFormRoomPara::BuildTopTab()
{
    QWidget* tab = TabSheetTop;
    ImageTop = PictureControl(tab, "ImageTop");
    ShapeTop = ShapeControl(tab, "ShapeTop");
    Edittbmpw = NumberEditControl(tab, "Edittbmpw", "600");
    Edittbmpl = NumberEditControl(tab, "Edittbmpl", "600");
    CheckBoxMakeTop = Named(new QCheckBox(QStringLiteral("生成顶面"), tab), "CheckBoxMakeTop");
    CheckBoxMakeTop->setChecked(true);
    LabelTopZpos = Named(new QLabel(QStringLiteral("顶面高度："), tab), "LabelTopZpos");
    // Made directly instead of through NumberEditControl, so it has no digit validator: the text
    // is taken as typed, a sign or a decimal point included.
    EditTopZpos = Named(new QLineEdit(QStringLiteral("2800"), tab), "EditTopZpos");
    EditTopZpos->setMaximumWidth(80);
    // Off until ShowValues sets the three from topZposEnabled.
    for (QWidget* top : std::initializer_list<QWidget*>{CheckBoxMakeTop, LabelTopZpos, EditTopZpos})
        top->setEnabled(false);
    auto* ring = Named(new QGroupBox(QStringLiteral("环绕吊顶"), tab), "GroupBoxRing");
    CheckBoxRingTh = Named(new QCheckBox(QStringLiteral("生成"), ring), "CheckBoxRingTh");
    EditRingThick = NumberEditControl(ring, "EditRingThick", "200");
    EditRingDepth = NumberEditControl(ring, "EditRingDepth", "650");
    CheckBoxCao = Named(new QCheckBox(QStringLiteral("灯槽"), ring), "CheckBoxCao");
    auto* ringGrid = new QGridLayout(ring);
    ringGrid->addWidget(CheckBoxRingTh, 0, 0);
    ringGrid->addWidget(CheckBoxCao, 0, 1);
    ringGrid->addWidget(new QLabel(QStringLiteral("厚度："), ring), 1, 0);
    ringGrid->addWidget(EditRingThick, 1, 1);
    ringGrid->addWidget(new QLabel(QStringLiteral("宽度："), ring), 2, 0);
    ringGrid->addWidget(EditRingDepth, 2, 1);
    CheckBoxTopline = Named(new QCheckBox(QStringLiteral("顶角线"), tab), "CheckBoxTopline");

    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("顶面材质："), tab), 0, 0);
    grid->addWidget(ImageTop, 0, 1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("颜色："), tab), 0, 2);
    grid->addWidget(ShapeTop, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("宽度(mm)："), tab), 1, 2);
    grid->addWidget(Edittbmpw, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("长度(mm)："), tab), 2, 2);
    grid->addWidget(Edittbmpl, 2, 3);
    grid->addWidget(CheckBoxMakeTop, 3, 0);
    grid->addWidget(LabelTopZpos, 3, 1);
    grid->addWidget(EditTopZpos, 3, 2);
    grid->addWidget(ring, 4, 0, 1, 3);
    grid->addWidget(CheckBoxTopline, 5, 0);
    grid->setRowStretch(6, 1);
}

// The sheet must be a page of PageControl1. Hiding a tab only takes it out of view: its controls
// exist, are filled by ShowValues and are read on OK like the others.
void TFormRoomPara::SetTabVisible(QWidget* sheet, bool visible)
{
    PageControl1->setTabVisible(PageControl1->indexOf(sheet), visible);
}

// Qt also sends show events later on, for instance when a minimised window is restored. The read
// flag keeps such an event from loading the record again over the user's changes.
void TFormRoomPara::showEvent(QShowEvent* event)
{
    if (!read)
        FormCreate();
    // The first tab the caller left visible.
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (PageControl1->isTabVisible(i)) {
            PageControl1->setCurrentIndex(i);
            break;
        }
    }
    QDialog::showEvent(event);
}

// Replaces all of values with what ObjectPropertyText holds, so the caller has to set that text
// first. Setting the flag keeps the next showEvent from reading the record once more if this was
// called beforehand.
void TFormRoomPara::FormCreate()
{
    read = true;
    values = ReadRoomParaRecord(ObjectPropertyText);
    ShowValues();
}

// Copies one way, from values to the controls. Setting texts and ticks by code sends neither
// editingFinished nor clicked, so nothing is written back to values while the controls are being
// filled.
void TFormRoomPara::ShowValues()
{
    const RoomParaValues& v = values;
    ComboBoxSType->setEditText(Wide(v.rname));
    LabelRoomType->setEnabled(v.roomTypeEnabled);
    ComboBoxSType->setEnabled(v.roomTypeEnabled);
    // bound.value is a pointer to a member, so v.*bound.value is the field that belongs to this
    // edit.
    for (const NumberEdit& bound : numberEdits)
        bound.edit->setText(QString::number(v.*bound.value));
    CheckBoxYao->setChecked(v.yaoxian);
    CheckBoxTj->setChecked(v.tjxian);
    CheckBoxTh->setChecked(v.thxian);
    CheckBoxBool->setChecked(v.autobool);
    for (QWidget* top : std::initializer_list<QWidget*>{LabelTopZpos, EditTopZpos, CheckBoxMakeTop})
        top->setEnabled(v.topZposEnabled);
    EditTopZpos->setText(Wide(v.topZposText));
    CheckBoxMakeTop->setChecked(v.makeTop);
    ShowColour(ShapeWall, v.wallColour);
    ShowColour(ShapeWall1, v.wall1Colour);
    ShowColour(ShapeTop, v.topColour);
    ShowPicture(ImageFloor, v.floor);
    ShowPicture(ImageWall, v.wall);
    ShowPicture(ImageWall1, v.wall1);
    ShowPicture(ImageTop, v.top);
    ShowPicture(ImageYao, v.yao);
    ShowPicture(ImageYao1, v.yao1);
    CheckBoxSame->setChecked(v.twoside);
    CheckBoxTj1->setChecked(v.tj1xian);
    CheckBoxTh1->setChecked(v.th1xian);
    CheckBoxYao1->setChecked(v.yao1xian);
    CheckBoxRingTh->setChecked(v.ringTh);
    EditRingThick->setText(Wide(v.ringThickText));
    EditRingDepth->setText(Wide(v.ringDepthText));
    CheckBoxCao->setChecked(v.thcao);
    CheckBoxTopline->setChecked(v.topline);
    EditThick->setText(Wide(v.wallThickText));
    EditThick->setEnabled(v.wallThickEnabled);
    // The enabled states follow from the ticks, so this comes after all boxes are set.
    // CheckBoxSameClick ends by calling CheckBoxYao1Click, which therefore needs no call here.
    CheckBoxYaoClick();
    CheckBoxSameClick();
}

// A null image empties the label, so an earlier picture does not stay visible. Otherwise a copy is
// stretched to the label without keeping its proportions; the picture in values keeps its full
// size.
void TFormRoomPara::ShowPicture(QLabel* image, const RoomParaPicture& picture)
{
    if (picture.image.isNull())
        image->clear();
    else
        image->setPixmap(QPixmap::fromImage(picture.image.scaled(image->size(), Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation)));
}

// Colours stay in their ColorRef form in values and are split into red, green and blue only for
// display. The palette is copied, changed and set again, as the label gives out its own only for
// reading.
void TFormRoomPara::ShowColour(QLabel* shape, std::uint32_t colour)
{
    const platform::ui::Rgb rgb = platform::ui::Rgb::FromColorRef(colour);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, QColor(rgb.r, rgb.g, rgb.b));
    shape->setPalette(palette);
}

// Passes the typed text, the field's present value and the range to ClampedEditValue and stores
// the result. Writing it back to the edit keeps the shown number equal to the stored one. value is
// a reference into values, so the assignment changes the record's data directly.
void TFormRoomPara::NumberEditExit(const NumberEdit& bound)
{
    int& value = values.*bound.value;
    value = ClampedEditValue(bound.edit->text().toStdString(), value, bound.low, bound.high);
    bound.edit->setText(QString::number(value));
}

// Goes through the whole table, so edits that are disabled or on a hidden tab pass through their
// range as well.
void TFormRoomPara::CommitEdits()
{
    for (const NumberEdit& bound : numberEdits)
        NumberEditExit(bound);
}

// Changes only what can be operated. The heights and the picture stay in values when the box is
// cleared, and yaoxian itself is taken over on OK.
void TFormRoomPara::CheckBoxYaoClick()
{
    for (QWidget* waist : std::initializer_list<QWidget*>{EditYaoh, EditYaoz, ImageYao})
        waist->setEnabled(CheckBoxYao->isChecked());
}

// Being ticked is not enough: while CheckBoxSame is ticked, CheckBoxYao1 is disabled, and its
// edits and picture must be off too even if its own tick is still there.
void TFormRoomPara::CheckBoxYao1Click()
{
    const bool on = CheckBoxYao1->isChecked() && CheckBoxYao1->isEnabled();
    for (QWidget* waist : std::initializer_list<QWidget*>{EditYaoh1, EditYaoz1, ImageYao1})
        waist->setEnabled(on);
}

// The outer wall has its own settings only while the box is cleared. Ticking it disables the
// controls but erases none of their values, so clearing it again brings them back.
void TFormRoomPara::CheckBoxSameClick()
{
    const bool own = !CheckBoxSame->isChecked();
    for (QWidget* outer : std::initializer_list<QWidget*>{CheckBoxTj1, CheckBoxTh1, Editwbmpw1, Editwbmpl1, ShapeWall1,
                                                          ImageWall1, CheckBoxYao1})
        outer->setEnabled(own);
    // Has to follow the loop, because it reads the enabled state of CheckBoxYao1 that the loop has
    // just set.
    CheckBoxYao1Click();
}

// Colour, picture and image label are chosen by the same test and must name the same face.
// Anything other than ShapeWall and ShapeWall1 is taken for the ceiling; eventFilter passes in
// only the three shapes.
void TFormRoomPara::ShapeMouseDown(QLabel* shape)
{
    std::uint32_t* colour = shape == ShapeWall ? &values.wallColour
                            : shape == ShapeWall1 ? &values.wall1Colour
                                                  : &values.topColour;
    RoomParaPicture* picture = shape == ShapeWall ? &values.wall : shape == ShapeWall1 ? &values.wall1 : &values.top;
    QLabel* image = shape == ShapeWall ? ImageWall : shape == ShapeWall1 ? ImageWall1 : ImageTop;
    platform::ui::ColorDialog dialog;
    dialog.Color = platform::ui::Rgb::FromColorRef(*colour);
    // A cancelled dialog returns before anything is changed, so both the colour and the picture
    // stay.
    if (!dialog.Execute(platform::win::WindowHandle(winId())))
        return;
    *colour = dialog.Color.ToColorRef();
    ShowColour(shape, *colour);
    // A colour replaces the face's picture.
    *picture = RoomParaPicture{};
    ShowPicture(image, *picture);
}

// Each clickable label stands for one picture in values, and the last branch takes whatever is
// left, ImageYao1. Unlike choosing a colour, which drops the picture, choosing a picture leaves
// the face's colour in values as it is.
void TFormRoomPara::ImageClick(QLabel* image)
{
    RoomParaPicture* picture = image == ImageFloor  ? &values.floor
                               : image == ImageWall ? &values.wall
                               : image == ImageWall1 ? &values.wall1
                               : image == ImageTop   ? &values.top
                               : image == ImageYao   ? &values.yao
                                                     : &values.yao1;
    platform::ui::OpenPictureDialog dialog;
    dialog.Filter = "图像文件 (*.jpg)|*.jpg";
    dialog.InitialDir = platform::fs::GetProgramFolder() + "\\maps";
    if (!dialog.Execute(platform::win::WindowHandle(winId())))
        return;
    // The path is stored with the picture, so it is checked for the record's separators before it
    // can get into values.
    if (SplitsRecord(dialog.FileName)) {
        platform::ui::MessageBox("图片路径含有非法字符(&、!、|)，请换一个文件。", "提示");
        return;
    }
    // Loaded into a local image first: when the file cannot be read, the former picture and its
    // path remain in place.
    QImage loaded = LoadJpegPicture(dialog.FileName);
    if (loaded.isNull()) {
        platform::ui::MessageBox("无法读取这个图片文件。", "提示");
        return;
    }
    *picture = RoomParaPicture{dialog.FileName, std::move(loaded)};
    ShowPicture(image, *picture);
}

// Stands in for the click signal that labels lack. It reacts to the press of any mouse button, and
// its return value of true ends the handling of that press.
bool TFormRoomPara::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* label = qobject_cast<QLabel*>(watched);
        // A filter sees the press before the label does, also for a disabled label, so the state
        // must be tested here. Otherwise the outer wall's picture could be changed while
        // CheckBoxSame is ticked.
        if (label && label->isEnabled()) {
            if (label == ShapeWall || label == ShapeWall1 || label == ShapeTop)
                ShapeMouseDown(label);
            else
                ImageClick(label);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs in a fixed order: number edits, room name, ticks and texts, then the record, then closing.
// Colours and pictures are not gathered here because their click handlers have already put them
// into values.
void TFormRoomPara::BitBtn1Click()
{
    // Every edit counts, also one typed without leaving it.
    CommitEdits();
    RoomParaValues& v = values;
    v.rname = ComboBoxSType->currentText().toStdString();
    // A refused name leaves the dialog open and ObjectPropertyText untouched; the name is read
    // again at the next OK.
    if (SplitsRecord(v.rname)) {
        platform::ui::MessageBox("输入内容有非法字符。", "提示");
        return;
    }
    // Ticks are read whether or not their boxes are enabled, so the outer wall's own settings are
    // kept in values even while twoside is set.
    v.tjxian = CheckBoxTj->isChecked();
    v.thxian = CheckBoxTh->isChecked();
    v.yaoxian = CheckBoxYao->isChecked();
    v.autobool = CheckBoxBool->isChecked();
    v.twoside = CheckBoxSame->isChecked();
    v.tj1xian = CheckBoxTj1->isChecked();
    v.th1xian = CheckBoxTh1->isChecked();
    v.yao1xian = CheckBoxYao1->isChecked();
    v.makeTop = CheckBoxMakeTop->isChecked();
    v.ringTh = CheckBoxRingTh->isChecked();
    v.thcao = CheckBoxCao->isChecked();
    v.topline = CheckBoxTopline->isChecked();
    // These four are taken as typed, without the range handling of the edits in numberEdits.
    v.wallThickText = EditThick->text().toStdString();
    v.topZposText = EditTopZpos->text().toStdString();
    v.ringThickText = EditRingThick->text().toStdString();
    v.ringDepthText = EditRingDepth->text().toStdString();
    // This text is the dialog's result, so it has to be complete before accept() closes the dialog
    // and the caller goes on.
    ObjectPropertyText = WriteRoomParaRecord(v);
    accept();
}

}  // namespace designer
