// The object property dialog's controls and handlers.
#include "paving/view/Upropertyform.h"

#include "paving/model/CanvasHost.h"
#include "paving/model/TCircleRegion.h"
#include "paving/model/TCircleRingRegion.h"
#include "paving/model/TDiamondRegion.h"
#include "paving/model/TMyCanvas.h"
#include "paving/model/TRectRingRegion.h"
#include "paving/model/TRegion.h"
#include "paving/view/PictureTileSize.h"
#include "paving/view/Usqlform.h"

#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ModalForm.h"

#include "protocol/Units.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace paving {

using protocol::MmToPixels;
using protocol::PixelsToMm;

namespace {

// A group of size boxes in mm, hidden until its shape is edited.
QGroupBox* SizeGroup(const char* caption, std::initializer_list<std::pair<QLineEdit**, std::pair<const char*, const char*>>> boxes)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption));
    auto* grid = new QGridLayout(group);
    int row = 0;
    // Each new edit is stored through its double pointer, so this loop is what sets the form's
    // members. The list order gives the grid rows: the first pair lands in row 0, the second in
    // row 1.
    for (const auto& [edit, names] : boxes) {
        *edit = new QLineEdit(QStringLiteral("0"));
        (*edit)->setObjectName(QString::fromLatin1(names.first));
        grid->addWidget(new QLabel(QString::fromUtf8(names.second)), row, 0);
        grid->addWidget(*edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("mm")), row, 2);
        ++row;
    }
    group->hide();
    return group;
}

// Gives nothing for text that is no whole number and for a number below 1, so the size handlers
// can leave the object alone while a box is empty or half typed: "1" passes, "0" does not.
std::optional<int> PositiveNumberOf(const QLineEdit& edit)
{
    const std::optional<int> value = WholeNumberOf(edit);
    return value && *value >= 1 ? value : std::nullopt;
}

}  // namespace

TPropertyForm::TPropertyForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PropertyForm"));
    setWindowTitle(QStringLiteral("属性"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* basic = new QGroupBox(QStringLiteral("基本信息"));
    auto* grid = new QGridLayout(basic);
    // A null unit leaves the third column of that row empty. The edit is returned because the
    // handlers reach it through the member it is assigned to.
    const auto field = [&](int row, const char* name, const char* label, const char* unit) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        grid->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
        grid->addWidget(edit, row, 1);
        if (unit)
            grid->addWidget(new QLabel(QString::fromUtf8(unit)), row, 2);
        return edit;
    };
    regionname = field(0, "regionname", "名称", nullptr);
    xposition = field(1, "xposition", "X位置", "mm");
    yposition = field(2, "yposition", "Y位置", "mm");
    btncolor = new QPushButton(QStringLiteral("纯色填充"));
    btncolor->setObjectName(QStringLiteral("btncolor"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter typed in an edit
    // could press this one and open the colour dialog.
    btncolor->setAutoDefault(false);
    grid->addWidget(btncolor, 3, 1);
    left->addWidget(basic);

    RectGroup = SizeGroup("矩形参数", {{&rectwidth, {"rectwidth", "矩形宽"}}, {&rectheight, {"rectheight", "矩形高"}}});
    CheckBoxRectXY = new QCheckBox(QStringLiteral("约束比例"));
    CheckBoxRectXY->setObjectName(QStringLiteral("CheckBoxRectXY"));
    CheckBoxRectXY->setChecked(true);
    // The two size boxes take rows 0 and 1, so the check box goes in row 2 across the three
    // columns. The cast holds because SizeGroup gives its group a QGridLayout; a third box in this
    // group would need the check box moved down.
    static_cast<QGridLayout*>(RectGroup->layout())->addWidget(CheckBoxRectXY, 2, 0, 1, 3);
    CircleGroup = SizeGroup("圆形参数", {{&circleradius, {"circleradius", "半径"}}});
    RectRingGroup = SizeGroup("矩形环参数", {{&rectringwidth, {"rectringwidth", "外环宽"}},
                                             {&rectringheight, {"rectringheight", "外环高"}},
                                             {&rectringthick, {"rectringthick", "环间距"}}});
    CircleRingGroup = SizeGroup("圆形环参数", {{&circleringsmallradius, {"circleringsmallradius", "内径"}},
                                               {&circleringbigradius, {"circleringbigradius", "外径"}}});
    DiamondGroup = SizeGroup("菱形参数", {{&diamondwidth, {"diamondwidth", "菱形宽"}},
                                          {&diamondheight, {"diamondheight", "菱形高"}}});
    for (QGroupBox* group : {RectGroup, CircleGroup, RectRingGroup, CircleRingGroup, DiamondGroup})
        left->addWidget(group);
    left->addStretch(1);
    layout->addLayout(left);
    Material = BuildMaterialControls(*this);
    layout->addWidget(Material.group);

    // textChanged and valueChanged also fire when code sets a value, not just on typing.
    // FillControls therefore clears Ready while it writes, and the handlers return early.
    // TakePicture and the slider and text pairs make use of the same signals to pass values on.
    connect(regionname, &QLineEdit::textChanged, this, [this] { regionnameChange(); });
    connect(xposition, &QLineEdit::textChanged, this, [this] { positionChange(true); });
    connect(yposition, &QLineEdit::textChanged, this, [this] { positionChange(false); });
    connect(Material.materialwidth, &QLineEdit::textChanged, this, [this] { materialSizeChange(true); });
    connect(Material.materialheight, &QLineEdit::textChanged, this, [this] { materialSizeChange(false); });
    connect(Material.anglebar, &QSlider::valueChanged, this, [this] { anglebarChange(); });
    connect(Material.meterialangle, &QLineEdit::textChanged, this, [this] { meterialangleChange(); });
    connect(Material.alphabar, &QSlider::valueChanged, this, [this] { alphabarChange(); });
    connect(Material.alphatext, &QLineEdit::textChanged, this, [this] { alphatextChange(); });
    connect(Material.xpos, &QLineEdit::textChanged, this, [this] { offsetChange(true); });
    connect(Material.ypos, &QLineEdit::textChanged, this, [this] { offsetChange(false); });
    // The two sides follow the user's typing only: a side written by the other's handler is
    // not typed, so it does not write back.
    connect(rectwidth, &QLineEdit::textEdited, this, [this] { rectwidthChange(); });
    connect(rectheight, &QLineEdit::textEdited, this, [this] { rectheightChange(); });
    // clicked comes from the user's action alone, so the setChecked call above takes no ratio.
    connect(CheckBoxRectXY, &QCheckBox::clicked, this, [this] { CheckBoxRectXYClick(); });
    connect(circleradius, &QLineEdit::textChanged, this, [this] { circleradiusChange(); });
    for (QLineEdit* edit : {rectringwidth, rectringheight, rectringthick})
        connect(edit, &QLineEdit::textChanged, this, [this] { rectringChange(); });
    for (QLineEdit* edit : {circleringsmallradius, circleringbigradius})
        connect(edit, &QLineEdit::textChanged, this, [this] { circleringChange(); });
    for (QLineEdit* edit : {diamondwidth, diamondheight})
        connect(edit, &QLineEdit::textChanged, this, [this] { diamondChange(); });
    connect(Material.btnlocal, &QPushButton::clicked, this, [this] { btnlocalClick(); });
    connect(Material.btnchange, &QPushButton::clicked, this, [this] { btnchangeClick(); });
    connect(btncolor, &QPushButton::clicked, this, [this] { btncolorClick(); });
}

// Keeps bare pointers and owns neither, so the object and the canvas must outlive the editing.
// Ready goes down so that signals are ignored until FillControls has loaded the new object; call
// this before showing the dialog.
void TPropertyForm::SetObject(TObjectWD& object, TMyCanvas& canvas)
{
    EditObject = &object;
    EditCanvas = &canvas;
    Ready = false;
}

// The values are read when the dialog is shown, so SetObject itself changes no control.
void TPropertyForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FillControls();
}

// The cast drops the fraction: 33.9 pixels become 33, and a length under one pixel becomes 0.
// EditCanvas is dereferenced, so callers test Ready first.
int TPropertyForm::Pixels(int mm) const
{
    return static_cast<int>(MmToPixels(static_cast<float>(mm), EditCanvas->MmPerPixel));
}

QString TPropertyForm::MmText(double pixels) const
{
    return QString::fromStdString(platform::text::FormatGeneral(PixelsToMm(pixels, EditCanvas->MmPerPixel)));
}

// Last step of a change of shape or place: the caller has already moved the points. The bounds are
// renewed before drawing, and the next edit needs them too, since the position, circle, ring and
// diamond handlers start from the corner in Bounds.
void TPropertyForm::Reshaped()
{
    EditObject->UpdateBounds();
    EditCanvas->Render();
}

// Chooses the group by TypeName, which also decides the casts below, so the name must match the
// object's real class. A type not listed here shows no size group. It runs with Ready down,
// otherwise setting the first box of a ring would already rebuild the shape.
void TPropertyForm::ShowShapeGroup()
{
    const QRect& b = EditObject->Bounds;
    const std::string& type = EditObject->TypeName;
    if (type == "region") {
        rectwidth->setText(MmText(b.width()));
        rectheight->setText(MmText(b.height()));
        // The ratio comes from the pixel bounds, not from the rounded texts: 200 wide and 100 high
        // gives 0.5. A width of zero would divide by zero, so it falls back to 1.
        HeightToWidth = b.width() > 0 ? static_cast<float>(b.height()) / static_cast<float>(b.width()) : 1.0f;
        RectGroup->show();
    } else if (type == "circleregion") {
        // The halving is done in whole pixels before the change to mm: a width of 81 counts as a
        // radius of 40.
        circleradius->setText(MmText(b.width() / 2));
        CircleGroup->show();
    } else if (type == "rectringregion") {
        const auto& ring = static_cast<const TRectRingRegion&>(*EditObject);
        rectringwidth->setText(MmText(b.width()));
        rectringheight->setText(MmText(b.height()));
        // Either rectangle may be the outer one, hence the absolute value. Widths of 100 and 60
        // pixels leave 40 for both sides together, so the spacing is 20.
        rectringthick->setText(MmText(std::abs(ring.FirstRect().width() - ring.SecondRect().width()) / 2));
        RectRingGroup->show();
    } else if (type == "circleringregion") {
        const auto& ring = static_cast<const TCircleRingRegion&>(*EditObject);
        // The two rim points come in no fixed order, so the smaller distance goes to the inner box
        // and the larger to the outer: 50 and 30 show as 30 inside and 50 outside.
        const int first = WholeDistance(ring.Centre, ring.FirstRimPoint);
        const int second = WholeDistance(ring.Centre, ring.SecondRimPoint);
        circleringsmallradius->setText(MmText(std::min(first, second)));
        circleringbigradius->setText(MmText(std::max(first, second)));
        CircleRingGroup->show();
    } else if (type == "diamondregion") {
        diamondwidth->setText(MmText(b.width()));
        diamondheight->setText(MmText(b.height()));
        DiamondGroup->show();
    }
}

void TPropertyForm::FillControls()
{
    if (!EditObject)
        return;
    // Ready stays down until the controls agree with the object. Without it, each setText or
    // setValue below would run its handler and write a value, possibly rounded, back into the
    // object.
    Ready = false;
    ShowShapeGroup();
    regionname->setText(QString::fromStdString(EditObject->Name));
    Material.materialwidth->setText(QString::number(EditObject->MaterialWidth));
    Material.materialheight->setText(QString::number(EditObject->MaterialHeight));
    Material.meterialangle->setText(QString::number(EditObject->MaterialAngle));
    Material.xpos->setText(QString::number(EditObject->OffsetX));
    Material.ypos->setText(QString::number(EditObject->OffsetY));
    Material.anglebar->setValue(EditObject->MaterialAngle);
    const float m = EditCanvas->MmPerPixel;
    // The fraction of a millimetre is cut from the text alone: an edge at 12.7 mm shows as 12, and
    // the object stays where it is until the user edits the box.
    xposition->setText(QString::number(static_cast<int>(PixelsToMm(EditObject->Bounds.left(), m))));
    yposition->setText(QString::number(static_cast<int>(PixelsToMm(EditObject->Bounds.top(), m))));
    // Alpha runs to 255 while the controls show percent, rounded down: 204 gives 80 and 255 gives
    // 100.
    Material.alphabar->setValue(EditObject->Alpha * 100 / 255);
    // Read back from the slider, which holds its value within its own limits, so that the text and
    // the slider start out equal.
    Material.alphatext->setText(QString::number(Material.alphabar->value()));
    Ready = true;
    // Both tests are needed: btncolorClick clears HasPicture but leaves PictureBytes in place, and
    // such an object must show an empty preview.
    Material.ShowPreview(EditObject->HasPicture && EditObject->PictureBytes ? QImage::fromData(*EditObject->PictureBytes)
                                                                            : QImage());
}

// Runs on each change of the text and renames the object and its line in the host's list together.
// A name that cannot be used leaves both as they were, though the box keeps what was typed.
void TPropertyForm::regionnameChange()
{
    if (!Ready)
        return;
    const std::string name = regionname->text().toStdString();
    // An empty or taken name would part the list from the objects it names.
    if (name.empty() || name == EditObject->Name)
        return;
    for (const auto& object : EditCanvas->Objects)
        if (object.get() != EditObject && object->Name == name)
            return;
    // The line is looked up by the old name, so this has to come before Name is overwritten. If no
    // line carries that name the rename is dropped, which keeps the two from differing.
    const std::vector<std::string> lines = EditCanvas->Host().ListLines();
    const auto line = std::find(lines.begin(), lines.end(), EditObject->Name);
    if (line == lines.end())
        return;
    EditObject->Name = name;
    EditCanvas->Host().SetListLine(static_cast<int>(line - lines.begin()), name);
}

// Moves the object along one axis and passes 0 and 0 for the other. With the left edge at pixel 40
// and a typed place of 60 pixels, Move gets 40, 0, 60, 0. Unlike the sizes, a position has no
// lower limit here.
void TPropertyForm::positionChange(bool horizontal)
{
    const std::optional<int> mm = WholeNumberOf(horizontal ? *xposition : *yposition);
    if (!Ready || !mm)
        return;
    const QRect& b = EditObject->Bounds;
    if (horizontal)
        EditObject->Move(b.left(), 0, Pixels(*mm), 0);
    else
        EditObject->Move(0, b.top(), 0, Pixels(*mm));
    Reshaped();
}

// Stores one side of the tile, at least 1. TakePicture relies on this handler as well: it only
// fills the two boxes, and the numbers reach the object from here.
void TPropertyForm::materialSizeChange(bool width)
{
    const std::optional<int> value = PositiveNumberOf(width ? *Material.materialwidth : *Material.materialheight);
    if (!Ready || !value)
        return;
    (width ? EditObject->MaterialWidth : EditObject->MaterialHeight) = *value;
    EditCanvas->Render();
}

// Setting the text runs meterialangleChange, which sets the slider to the value it already has. A
// slider sends no signal for an unchanged value, so the exchange ends there.
void TPropertyForm::anglebarChange()
{
    if (!Ready)
        return;
    EditObject->MaterialAngle = Material.anglebar->value();
    Material.meterialangle->setText(QString::number(Material.anglebar->value()));
    EditCanvas->Render();
}

// Accepts 0 to 359; 360 or a half-typed text leaves the last valid angle in force. Moving the
// slider runs anglebarChange, which stores the same angle again.
void TPropertyForm::meterialangleChange()
{
    const std::optional<int> value = WholeNumberOf(*Material.meterialangle);
    if (!Ready || !value || *value < 0 || *value > 359)
        return;
    EditObject->MaterialAngle = *value;
    Material.anglebar->setValue(*value);
    EditCanvas->Render();
}

void TPropertyForm::alphabarChange()
{
    if (!Ready)
        return;
    // Percent back to the 0 to 255 scale, rounded down: 50 gives 127, and 100 gives 255.
    EditObject->Alpha = Material.alphabar->value() * 255 / 100;
    // The text's own handler puts the opacity on the picture.
    Material.alphatext->setText(QString::number(Material.alphabar->value()));
    EditCanvas->Render();
}

// Accepts 1 to 100 percent. The slider is moved first and its handler writes the text again; the
// same text sends no new signal, so the two handlers do not run in circles.
void TPropertyForm::alphatextChange()
{
    const std::optional<int> value = WholeNumberOf(*Material.alphatext);
    if (!Ready || !value || *value < 1 || *value > 100)
        return;
    Material.alphabar->setValue(*value);
    EditObject->Alpha = *value * 255 / 100;
    // The opacity is carried by the fill picture itself, so storing the new Alpha alone would not
    // be enough.
    EditObject->FillPicture = ApplyAlpha(EditObject->FillPicture, EditObject->Alpha);
    EditCanvas->Render();
}

// Either offset may be any whole number the box yields, with no lower limit as the tile sizes
// have.
void TPropertyForm::offsetChange(bool horizontal)
{
    const std::optional<int> value = WholeNumberOf(horizontal ? *Material.xpos : *Material.ypos);
    if (!Ready || !value)
        return;
    (horizontal ? EditObject->OffsetX : EditObject->OffsetY) = *value;
    EditCanvas->Render();
}

// Keeps TopLeft in place and moves BottomRight. With the proportion held, the height follows from
// the stored ratio: 75 mm at 0.5 gives 37. The ratio itself is not taken anew here, so the
// rounding of one keystroke does not add to that of the next.
void TPropertyForm::rectwidthChange()
{
    const std::optional<int> width = PositiveNumberOf(*rectwidth);
    // Ready comes first because it implies that EditObject is set. The type test guards the cast
    // below.
    if (!Ready || !width || EditObject->TypeName != "region")
        return;
    auto& rect = static_cast<TRegion&>(*EditObject);
    rect.BottomRight.setX(rect.TopLeft.x() + Pixels(*width));
    if (CheckBoxRectXY->isChecked()) {
        // At least 1 mm, or a small width with a flat ratio would round the height down to
        // nothing: 1 mm at 0.5 would give 0.
        const int height = std::max(1, static_cast<int>(static_cast<float>(*width) * HeightToWidth));
        rectheight->setText(QString::number(height));
        rect.BottomRight.setY(rect.TopLeft.y() + Pixels(height));
    }
    rect.BuildPath();
    Reshaped();
}

void TPropertyForm::rectheightChange()
{
    const std::optional<int> height = PositiveNumberOf(*rectheight);
    if (!Ready || !height || EditObject->TypeName != "region")
        return;
    auto& rect = static_cast<TRegion&>(*EditObject);
    rect.BottomRight.setY(rect.TopLeft.y() + Pixels(*height));
    // The ratio is 0 when the object was read with a height of 0, and the width is found by
    // dividing by it. In the usual case 50 mm at 0.5 gives a width of 100.
    if (CheckBoxRectXY->isChecked() && HeightToWidth > 0.0f) {
        const int width = std::max(1, static_cast<int>(static_cast<float>(*height) / HeightToWidth));
        rectwidth->setText(QString::number(width));
        rect.BottomRight.setX(rect.TopLeft.x() + Pixels(width));
    }
    rect.BuildPath();
    Reshaped();
}

// Takes the present proportion as the one to hold. After free edits to 300 by 100, ticking the box
// keeps one third from then on, not the proportion the dialog opened with. A width of zero leaves
// the former ratio.
void TPropertyForm::CheckBoxRectXYClick()
{
    const QRect& b = EditObject->Bounds;
    if (b.width() > 0)
        HeightToWidth = static_cast<float>(b.height()) / static_cast<float>(b.width());
}

void TPropertyForm::circleradiusChange()
{
    const std::optional<int> radius = WholeNumberOf(*circleradius);
    // The radius is tested in pixels, not mm, since a small one can shrink to 0 pixels and leave
    // no circle. Pixels needs the canvas, so it must stay behind the Ready test.
    if (!Ready || !radius || EditObject->TypeName != "circleregion" || Pixels(*radius) < 1)
        return;
    auto& circle = static_cast<TCircleRegion&>(*EditObject);
    const int r = Pixels(*radius);
    const QRect& b = circle.Bounds;
    // The top-left corner of the bounds stays put, so the centre moves with the radius. For a
    // corner at 10, 20 and a radius of 30 the centre is 40, 50 and the rim point 70, 50.
    circle.Centre = {b.left() + r, b.top() + r};
    circle.RimPoint = {circle.Centre.x() + r, circle.Centre.y()};
    circle.BuildPath();
    Reshaped();
}

// Any of the three boxes rebuilds the whole ring, so all three must hold usable numbers before
// anything changes.
void TPropertyForm::rectringChange()
{
    const std::optional<int> w = PositiveNumberOf(*rectringwidth);
    const std::optional<int> h = PositiveNumberOf(*rectringheight);
    const std::optional<int> t = PositiveNumberOf(*rectringthick);
    // The spacing must stay under half the shorter side so that an inner rectangle remains. For
    // 100 by 61 the half is 30 in whole numbers, so 29 is the largest spacing taken.
    if (!Ready || !w || !h || !t || *t >= std::min(*w, *h) / 2 || EditObject->TypeName != "rectringregion")
        return;
    auto& ring = static_cast<TRectRingRegion&>(*EditObject);
    // A copy, not a reference, so the corner stays the same while the ring is rebuilt around it.
    const QPoint corner = ring.Bounds.topLeft();
    ring.TopLeft = corner;
    ring.BottomRight = {corner.x() + Pixels(*w), corner.y() + Pixels(*h)};
    // The inner corner lies one spacing in from the outer one on both axes: an outer corner at 10,
    // 10 with 15 pixels gives 25, 25.
    ring.InnerCorner = {corner.x() + Pixels(*t), corner.y() + Pixels(*t)};
    ring.BuildPath();
    Reshaped();
}

void TPropertyForm::circleringChange()
{
    const std::optional<int> inner = PositiveNumberOf(*circleringsmallradius);
    const std::optional<int> outer = PositiveNumberOf(*circleringbigradius);
    // Equal radii would leave a ring with no width, so the inner must be truly smaller. While one
    // box is being retyped the ring keeps its last valid shape.
    if (!Ready || !inner || !outer || *inner >= *outer || EditObject->TypeName != "circleringregion")
        return;
    auto& ring = static_cast<TCircleRingRegion&>(*EditObject);
    const QPoint corner = ring.Bounds.topLeft();
    // The outer radius alone places the centre, which keeps the top-left corner fixed. For a
    // corner at 0, 0 with radii of 50 and 30 pixels the centre is 50, 50 and the rim points are
    // 100, 50 and 80, 50.
    ring.Centre = {corner.x() + Pixels(*outer), corner.y() + Pixels(*outer)};
    // After an edit the first rim point is the outer one, whichever it was before. ShowShapeGroup
    // sorts the distances, so the order does not matter there.
    ring.FirstRimPoint = {ring.Centre.x() + Pixels(*outer), ring.Centre.y()};
    ring.SecondRimPoint = {ring.Centre.x() + Pixels(*inner), ring.Centre.y()};
    ring.BuildPath();
    Reshaped();
}

void TPropertyForm::diamondChange()
{
    const std::optional<int> w = PositiveNumberOf(*diamondwidth);
    const std::optional<int> h = PositiveNumberOf(*diamondheight);
    if (!Ready || !w || !h || EditObject->TypeName != "diamondregion")
        return;
    auto& diamond = static_cast<TDiamondRegion&>(*EditObject);
    const QPoint corner = diamond.Bounds.topLeft();
    // Centre and Corner both follow from the fixed top-left corner: 80 by 60 pixels at 10, 10 puts
    // the centre at 50, 40. Each half is cut to whole pixels.
    diamond.Centre = {corner.x() + Pixels(*w) / 2, corner.y() + Pixels(*h) / 2};
    diamond.Corner = corner;
    diamond.BuildPath();
    Reshaped();
}

void TPropertyForm::TakePicture(PictureFile taken, const QString& widthText, const QString& heightText,
                                std::string productRecord)
{
    EditObject->ProductRecord = std::move(productRecord);
    // The size is read while taken still holds the bytes; the next line moves them into the
    // object.
    EditObject->PictureByteCount = static_cast<int>(taken.bytes->size());
    EditObject->PictureBytes = std::move(taken.bytes);
    // The object gets the picture with its current opacity, while the preview below shows the
    // picture as it was read.
    EditObject->FillPicture = ApplyAlpha(taken.picture, EditObject->Alpha);
    EditObject->HasPicture = 1;
    Material.ShowPreview(taken.picture);
    // Filling the boxes stores the tile size through materialSizeChange. A text equal to the one
    // shown sends no signal, and the value from before stays.
    Material.materialwidth->setText(widthText);
    Material.materialheight->setText(heightText);
    EditCanvas->Render();
}

// Nothing in the object changes until the file is chosen, decoded and given a tile size; stopping
// at any of these steps leaves the old material. The empty product record passed on replaces that
// of an earlier catalogue product.
void TPropertyForm::btnlocalClick()
{
    const std::string file = ChoosePictureFile(*this);
    if (file.empty() || !EditObject)
        return;
    // Decoded first: a file that is no picture leaves the object as it was.
    std::optional<PictureFile> taken = ReadPictureFile(file, *this);
    if (!taken)
        return;
    // A picture's pixels say nothing of its tile's millimetres.
    if (const std::optional<QSize> size = PictureTileSize(file, taken->picture.size(), *this))
        TakePicture(std::move(*taken), QString::number(size->width()), QString::number(size->height()), {});
}

void TPropertyForm::btnchangeClick()
{
    if (!EditObject)
        return;
    TSQLForm chooser(this);
    if (platform::ui::ShowModal(chooser) == platform::ui::ModalResult::Ok) {
        // The results are members of the chooser, which lives to the end of this method, so they
        // can be read after it has closed. A picture that cannot be read keeps the old material.
        if (std::optional<PictureFile> taken = ReadPictureFile(chooser.ImageFile, *this))
            TakePicture(std::move(*taken), QString::fromStdString(chooser.ImageWidth),
                        QString::fromStdString(chooser.ImageHeight), chooser.ImageRecord);
    }
    EditCanvas->Render();
}

void TPropertyForm::btncolorClick()
{
    platform::ui::ColorDialog dialog;
    // The object is tested first, so without one the colour dialog does not open.
    if (!EditObject || !dialog.Execute(winId()))
        return;
    // The colour takes over the object's present opacity; the mask keeps it within the one byte
    // that qRgba has for it.
    EditObject->FillColor = qRgba(dialog.Color.r, dialog.Color.g, dialog.Color.b, EditObject->Alpha & 0xFF);
    QImage plain(300, 300, QImage::Format_ARGB32);
    // fromRgba keeps the alpha part of the colour. A QColor built straight from the number would
    // be opaque.
    plain.fill(QColor::fromRgba(EditObject->FillColor));
    // A plain colour is laid as a picture of that one colour, so FillPicture is set in either case
    // and HasPicture tells the two apart.
    EditObject->FillPicture = plain;
    EditObject->HasPicture = 0;
    EditObject->ProductRecord.clear();
    Material.ShowPreview({});
    EditCanvas->Render();
}

}  // namespace paving
