// The object material dialog: the up-down arrows of its numeric edits, the self-illumination
// level, the picture's original size, the aspect lock of the texture size and the baked picture.
#include "lib3d/commands/materials/MaterialDialogView.h"
#include "lib3d/commands/materials/MaterialSlots.h"
#include "lib3d/dialogs/CSpinButtonCtrl.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/ui/CommonDialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace lib3d {

namespace {

// Builds and serves the dialog's controls for sizes and numeric values, and writes what the user
// enters into the current slot's material. BuildSizeControls creates the controls and connects
// their handlers, so it has to run before the other methods here, which use those widgets. The
// flag showing is shared by all of them: while it is set, the handlers that test it take a change
// as the dialog's own and write nothing back. The aspect lock works from lockedWidth and
// lockedHeight, which SetSizeTexts records.
constexpr int SpinLimit = 32767;

// One arrow step on an edit's number; a result outside [low, high] is not taken.
bool StepEditNumber(QLineEdit& edit, int delta, std::optional<std::pair<double, double>> range = std::nullopt)
{
    // A text that is not a number counts as 0, so an up step of 1 on an empty edit gives 1. A step
    // past the range is refused, not cut to the limit: with 0 to 255, 254.5 stays 254.5.
    const double next = edit.text().toDouble() + delta;
    if (range && (next < range->first || next > range->second))
        return false;
    edit.setText(QString::number(next, 'g', 7));
    return true;
}

}  // namespace

void MaterialDialogView::BuildSizeControls(QDialog& d)
{
    // Each arrow changes its edit and then acts as the edit's own change does. The up arrow
    // always raises the number.
    const auto arrows = [&](QLineEdit* edit, const char* id, std::optional<std::pair<double, double>> range) {
        // The spin control delivers only the step; the value itself lives in the edit. The
        // optional range is what limits that value.
        CSpinButtonCtrl* spin = AttachSpin(*edit, id, -SpinLimit, SpinLimit, [this, edit, range](int delta) {
            if (!Material())
                return;
            // The flag covers only the change of the text. It is cleared before ApplyEdits, so
            // that the new number is taken as an entry of the user.
            showing = true;
            const bool taken = StepEditNumber(*edit, delta, range);
            showing = false;
            if (taken)
                ApplyEdits();
        });
        const QRect at = edit->geometry();
        spin->setGeometry(at.right() + 1, at.top(), 16, at.height());
        return spin;
    };
    // The width, height and offset edits have no range, so their arrows may go below zero.
    arrows(width, "1030", std::nullopt);
    arrows(height, "1031", std::nullopt);
    arrows(reflection, "1032", std::pair{0.0, 255.0});
    arrows(transparency, "1033", std::pair{0.0, 255.0});
    arrows(offsetU, "1034", std::nullopt);
    arrows(offsetV, "1035", std::nullopt);
    arrows(rotation, "1036", std::pair{0.0, 180.0});
    arrows(smoothness, "1037", std::pair{0.0, 255.0});

    selfLevel = new QLineEdit(&d);
    selfLevel->setObjectName("1024");
    selfLevel->setGeometry(522, 43, 50, 22);
    QObject::connect(selfLevel, &QLineEdit::textEdited, &d, [this] {
        // Each keystroke stores the level, held within 0 to 100, while the text stays as typed:
        // 150 stores 100. ApplyEdits follows only once the editing is finished.
        if (quvavr::SMaterial* material = Material(); material && !showing)
            material->SelfIlluminationLevel = static_cast<float>(std::clamp(selfLevel->text().toDouble(), 0.0, 100.0));
    });
    QObject::connect(selfLevel, &QLineEdit::editingFinished, &d, [this] { ApplyEdits(); });

    originalSize = Check(d, "1045", "原始尺寸", 222, 292);
    originalWidth = Edit(d, "1046", "宽度", 222, 318);
    originalHeight = Edit(d, "1047", "高度", 222, 346);
    // The two edits follow the tick even while the dialog is filling itself in; only the write to
    // the material is held back by the flag.
    QObject::connect(originalSize, &QCheckBox::toggled, &d, [this](bool on) {
        originalWidth->setEnabled(on);
        originalHeight->setEnabled(on);
        if (quvavr::SMaterial* material = Material(); material && !showing)
            material->KeepPictureSize = on;
    });
    const auto originalEdit = [&](QLineEdit* edit, std::uint32_t quvavr::SMaterial::*field) {
        QObject::connect(edit, &QLineEdit::textEdited, &d, [this, edit, field] {
            bool ok = false;
            // An empty, negative or fractional text does not convert, and the material then keeps
            // its last valid size.
            const unsigned value = edit->text().toUInt(&ok);
            if (quvavr::SMaterial* material = Material(); material && ok && !showing)
                material->*field = value;
        });
    };
    originalEdit(originalWidth, &quvavr::SMaterial::PictureWidth);
    originalEdit(originalHeight, &quvavr::SMaterial::PictureHeight);

    aspectLock = Check(d, "1099", "锁定", 222, 374);
    // textEdited comes only from typing, not from setText, so the size that KeepAspect writes into
    // the other edit does not call it again.
    QObject::connect(width, &QLineEdit::textEdited, &d, [this] { KeepAspect(true); });
    QObject::connect(height, &QLineEdit::textEdited, &d, [this] { KeepAspect(false); });

    bake = Button(d, "1040", "烘焙贴图", 490, 296);
    QObject::connect(bake, &QPushButton::clicked, &d, [this] { PickBakedTexture(); });
}

void MaterialDialogView::ShowSizeControls(const quvavr::SMaterial& material)
{
    selfLevel->setText(Number(material.SelfIlluminationLevel));
    // A changed tick raises the toggled handler above, which would write to the current material
    // unless showing is set.
    originalSize->setChecked(material.KeepPictureSize);
    // Set directly as well, because toggled is not raised when the tick already had this value.
    originalWidth->setEnabled(material.KeepPictureSize);
    originalHeight->setEnabled(material.KeepPictureSize);
    originalWidth->setText(QString::number(material.PictureWidth));
    originalHeight->setText(QString::number(material.PictureHeight));
    bake->setEnabled(TypeBoxOf(material).bakeEnabled);
}

void MaterialDialogView::SetSizeTexts(double w, double h)
{
    // The former value is put back instead of false, so a call made while the dialog is already
    // filling itself in does not end that state early.
    const bool wasShowing = std::exchange(showing, true);
    width->setText(Number(w));
    height->setText(Number(h));
    showing = wasShowing;
    // The sizes are kept as given, not as the rounded or shortened texts, and serve as the base
    // for the aspect lock until the next call.
    lockedWidth = w;
    lockedHeight = h;
}

void MaterialDialogView::KeepAspect(bool widthChanged)
{
    if (showing || !aspectLock->isChecked())
        return;
    // The ratio of the sizes before this edit began, not of the last keystroke's rounding.
    const double before = widthChanged ? lockedWidth : lockedHeight;
    // With 600 by 300 recorded, the ratio for a typed width is 0.5. Typing 8, 80 and 800 gives
    // heights of 4, 40 and 400, each from the recorded pair. A recorded size of 0 gives ratio 0,
    // and so 0 for the other edit, which avoids a division by zero.
    const double ratio = before == 0.0 ? 0.0 : (widthChanged ? lockedHeight : lockedWidth) / before;
    const double typed = (widthChanged ? width : height)->text().toDouble();
    const bool wasShowing = std::exchange(showing, true);
    (widthChanged ? height : width)->setText(Number(std::round(ratio * typed)));
    showing = wasShowing;
}

void MaterialDialogView::PickBakedTexture()
{
    quvavr::SMaterial* material = Material();
    // The picture is loaded through the driver, so without one, or without a current material, the
    // dialog is not opened at all.
    if (!material || !driver)
        return;
    platform::ui::OpenDialog picker;
    picker.DefaultExt = "tga";
    // The picker starts from the slot's present baked picture, held in Texture2; the surface's own
    // picture in Texture1 is not touched here.
    picker.FileName = TextureName(material->Texture2);
    picker.Filter = "TGA (*.tga)|*.tga|图像文件|*.jpg;*.jif;*.jpeg;*.gif;*.bmp;*.dib|"
                    "JPG - JFIF Compliant (*.jpg,*.jif,*.jpeg)|*.jpg;*.jif;*.jpeg|"
                    "CompuServe Graphics Interchange (*.gif)|*.gif|Windows or OS/2 Bitmap (*.bmp)|*.bmp|"
                    "Windows or OS/2 DIB (*.dib)|*.dib|";
    if (!picker.Execute(static_cast<platform::ui::WindowHandle>(dialog->winId())))
        return;
    // A picture the engine cannot read keeps the baked picture the slot had.
    if (irr::video::ITexture* texture = LoadTextureFile(*driver, picker.FileName)) {
        material->Texture2 = texture;
        Redraw();
    }
}

}  // namespace lib3d
