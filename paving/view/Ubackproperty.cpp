// The background property dialog's controls and handlers.
#include "paving/view/Ubackproperty.h"

#include "paving/model/TMyCanvas.h"
#include "paving/view/PictureTileSize.h"
#include "paving/view/Usqlform.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ModalForm.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace paving {

// Edits the canvas's background fields directly and renders after a change. FillControls copies
// the canvas into the controls whenever the dialog is shown, with Ready off so that the change
// signals this raises are ignored. After that each edit passes through its handler into the
// canvas. A new picture goes through TakeMap, whichever button it came from, and a plain colour
// clears the map. The canvas is held by reference and must outlive the dialog.
TBackProperty::TBackProperty(TMyCanvas& canvas, QWidget* parent) : QDialog(parent), EditCanvas(canvas)
{
    setObjectName(QStringLiteral("BackProperty"));
    setWindowTitle(QStringLiteral("属性"));
    auto* layout = new QVBoxLayout(this);
    Material = BuildMaterialControls(*this);
    layout->addWidget(Material.group);
    btncolor = new QPushButton(QStringLiteral("纯色填充"));
    btncolor->setObjectName(QStringLiteral("btncolor"));
    btncolor->setAutoDefault(false);
    layout->addWidget(btncolor, 0, Qt::AlignHCenter);

    connect(Material.materialwidth, &QLineEdit::textChanged, this, [this] { materialwidthChange(); });
    connect(Material.materialheight, &QLineEdit::textChanged, this, [this] { materialheightChange(); });
    connect(Material.anglebar, &QSlider::valueChanged, this, [this] { anglebarChange(); });
    connect(Material.meterialangle, &QLineEdit::textChanged, this, [this] { meterialangleChange(); });
    connect(Material.xpos, &QLineEdit::textChanged, this, [this] { xposChange(); });
    connect(Material.ypos, &QLineEdit::textChanged, this, [this] { yposChange(); });
    connect(Material.btnlocal, &QPushButton::clicked, this, [this] { btnlocalClick(); });
    connect(Material.btnchange, &QPushButton::clicked, this, [this] { btnchangeClick(); });
    connect(btncolor, &QPushButton::clicked, this, [this] { btncolorClick(); });
}

// Refilled on every showing, not in the constructor, so values changed in the canvas meanwhile are
// picked up.
void TBackProperty::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FillControls();
}

void TBackProperty::FillControls()
{
    // Setting the controls emits the same signals as typing does; with Ready off the handlers
    // neither write back half-filled values nor render for each field.
    Ready = false;
    Material.materialwidth->setText(QString::number(EditCanvas.BackgroundMapWidth));
    Material.materialheight->setText(QString::number(EditCanvas.BackgroundMapHeight));
    Material.meterialangle->setText(QString::number(EditCanvas.BackgroundAngle));
    Material.xpos->setText(QString::number(EditCanvas.BackgroundOffsetX));
    Material.ypos->setText(QString::number(EditCanvas.BackgroundOffsetY));
    Material.anglebar->setValue(EditCanvas.BackgroundAngle);
    Ready = true;
    Material.ShowPreview(EditCanvas.HasBackgroundMap ? EditCanvas.BackgroundPicture : QImage());
}

// Runs on every keystroke, so an empty, unreadable, zero or negative entry simply leaves the last
// good width in place while the user is still typing.
void TBackProperty::materialwidthChange()
{
    if (const auto value = WholeNumberOf(*Material.materialwidth); Ready && value && *value > 0) {
        EditCanvas.BackgroundMapWidth = *value;
        EditCanvas.Render();
    }
}

void TBackProperty::materialheightChange()
{
    if (const auto value = WholeNumberOf(*Material.materialheight); Ready && value && *value > 0) {
        EditCanvas.BackgroundMapHeight = *value;
        EditCanvas.Render();
    }
}

void TBackProperty::anglebarChange()
{
    if (!Ready)
        return;
    EditCanvas.BackgroundAngle = Material.anglebar->value();
    // The new text fires meterialangleChange, which sets the same angle; its setValue then changes
    // nothing and emits nothing, which ends the exchange. At 360 that handler refuses the text and
    // the angle stays as set above.
    Material.meterialangle->setText(QString::number(Material.anglebar->value()));
    EditCanvas.Render();
}

// Accepts 0 to 359. Moving the bar fires anglebarChange, which writes the same number back into
// the edit, so the two controls stay in step without looping.
void TBackProperty::meterialangleChange()
{
    if (const auto value = WholeNumberOf(*Material.meterialangle); Ready && value && *value >= 0 && *value <= 359) {
        EditCanvas.BackgroundAngle = *value;
        Material.anglebar->setValue(*value);
        EditCanvas.Render();
    }
}

// Offsets may be negative or zero, so any whole number is taken; the up-down's steps arrive here
// too, since it writes into the edit.
void TBackProperty::xposChange()
{
    if (const auto value = WholeNumberOf(*Material.xpos); Ready && value) {
        EditCanvas.BackgroundOffsetX = *value;
        EditCanvas.Render();
    }
}

void TBackProperty::yposChange()
{
    if (const auto value = WholeNumberOf(*Material.ypos); Ready && value) {
        EditCanvas.BackgroundOffsetY = *value;
        EditCanvas.Render();
    }
}

// Takes the file by value and moves its bytes into the canvas. The texts come last because setting
// them can fire the size handlers, which render and must already find the new picture.
void TBackProperty::TakeMap(PictureFile map, const QString& widthText, const QString& heightText)
{
    // Read before the move on the next line, which leaves map.bytes empty.
    EditCanvas.BackgroundByteCount = static_cast<int>(map.bytes->size());
    EditCanvas.BackgroundBytes = std::move(map.bytes);
    EditCanvas.BackgroundPicture = map.picture;
    EditCanvas.HasBackgroundMap = 1;
    // After a plain colour no mode draws a map: the map is laid as tiles again.
    if (EditCanvas.BackgroundFillMode < FillTile)
        EditCanvas.BackgroundFillMode = FillTile;
    Material.ShowPreview(map.picture);
    Material.materialwidth->setText(widthText);
    Material.materialheight->setText(heightText);
    // Needed although the size handlers render: when both texts equal the old ones, no signal
    // fires and the new picture would not appear.
    EditCanvas.Render();
}

// The canvas is left untouched until a file is chosen, decoded and given a size; giving up at any
// of these steps keeps the old background.
void TBackProperty::btnlocalClick()
{
    const std::string file = ChoosePictureFile(*this);
    if (file.empty())
        return;
    std::optional<PictureFile> map = ReadPictureFile(file, *this);
    if (!map)
        return;
    if (const std::optional<QSize> size = PictureTileSize(file, map->picture.size(), *this))
        TakeMap(std::move(*map), QString::number(size->width()), QString::number(size->height()));
}

void TBackProperty::btnchangeClick()
{
    TSQLForm chooser(this);
    if (platform::ui::ShowModal(chooser) == platform::ui::ModalResult::Ok) {
        if (std::optional<PictureFile> map = ReadPictureFile(chooser.ImageFile, *this))
            TakeMap(std::move(*map), QString::fromStdString(chooser.ImageWidth),
                    QString::fromStdString(chooser.ImageHeight));
    }
    // Runs after a cancelled choice or a failed read as well.
    EditCanvas.Render();
}

void TBackProperty::btncolorClick()
{
    platform::ui::ColorDialog dialog;
    if (!dialog.Execute(winId()))
        return;
    // Alpha 255 makes the colour fully opaque.
    EditCanvas.BackgroundColor = qRgba(dialog.Color.r, dialog.Color.g, dialog.Color.b, 255);
    EditCanvas.BackgroundPicture = QImage();
    EditCanvas.BackgroundBytes = nullptr;
    EditCanvas.BackgroundByteCount = 0;
    // Below the tiling mode, which is the test TakeMap uses to turn tiling on again for the next
    // map. The size, angle and offsets are kept for it.
    EditCanvas.BackgroundFillMode = -1;
    EditCanvas.HasBackgroundMap = 0;
    Material.ShowPreview({});
    EditCanvas.Render();
}

}  // namespace paving
