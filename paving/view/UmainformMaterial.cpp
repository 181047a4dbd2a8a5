// The main window's material panel: the product of the online catalogue as the current
// material (chosen and downloaded in UmainformWebProduct.cpp), the fill settings, the
// thumbnail dragged onto the view, and "铺贴".
#include "paving/view/Umainform.h"

#include "paving/model/TMyCanvas.h"
#include "paving/model/ProductDatabase.h"
#include "paving/model/TRegion.h"
#include "paving/view/MaterialControls.h"
#include "paving/view/MaterialThumbnail.h"
#include "paving/view/Usqlform.h"

#include "designer/MaterialChooser.h"

#include "designer/UpubfuntionKeys.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"

#include <QLineEdit>
#include <QPushButton>

namespace paving {

namespace {

// Pictures reach the canvas as its current material by three routes: a catalogue record, a picture
// file, or the material of an object. Each route ends in SetMaterialBytes followed by the size in
// millimetres. That size is held twice, in the canvas and in the text fields, so the routes keep
// both in step, while ReadFillSettings carries typed text the other way. A drop reads the fields
// first and lays the material only when they are accepted.
std::optional<int> FillNumber(const QLineEdit& edit)
{
    int value = 0;
    if (!platform::text::TryParseInt(edit.text().trimmed().toStdString(), value))
        return std::nullopt;
    return value;
}

}  // namespace

void TMainForm::BtnselectimgClick()
{
    StopDrawing();
    canvas->Render();
    if (!webPicker.Show) {
        // Offline the bundled library answers as the catalogue would, its pictures in "\WebBase\".
        if (const std::optional<std::string> record = designer::ChooseLibraryMaterial(platform::fs::GetProgramFolder(), ""))
            (void)TakeWebProduct(*record);
        return;
    }
    // ChooseWebProduct has already seen to the picture in "\WebBase\" when it returns a record,
    // and TakeWebProduct reads it from there. An empty record, from a cancelled choice or a failed
    // download, leaves the current material alone.
    if (const std::string record = ChooseWebProduct(""); !record.empty())
        (void)TakeWebProduct(record);
}

void TMainForm::btnproductClick()
{
    StopDrawing();
    canvas->Render();
    TSQLForm chooser(this);
    if (platform::ui::ShowModal(chooser) != platform::ui::ModalResult::Ok)
        return;
    // A size the record leaves out or garbles falls back as a catalogue size does.
    const auto [width, height] = designer::ParseSizePair(chooser.ImageWidth + "*" + chooser.ImageHeight);
    (void)TakeMaterialFile(chooser.ImageFile, width, height, chooser.ImageRecord);
}

bool TMainForm::TakeMaterialFile(const std::string& path, int widthMm, int heightMm, std::string productRecord)
{
    // The picture is read before anything is changed, so a false return leaves the canvas and the
    // fields as they were. The angle is not touched on this route.
    std::optional<PictureFile> taken = ReadPictureFile(path, *this);
    if (!taken)
        return false;
    canvas->SetMaterialBytes(std::move(taken->bytes), std::move(productRecord));
    Image2->ShowPicture(canvas->MaterialPicture);
    fillwidth->setText(QString::number(widthMm));
    fillheight->setText(QString::number(heightMm));
    canvas->MaterialWidth = widthMm;
    canvas->MaterialHeight = heightMm;
    return true;
}

void TMainForm::TakeObjectMaterial(const TObjectWD& object)
{
    // Pointers are compared here, not contents: an object sharing the current block leaves the
    // present size and angle alone, while equal bytes held in another block are taken anew.
    if (object.HasPicture != 1 || !object.PictureBytes || object.PictureBytes == canvas->MaterialBytes)
        return;
    canvas->SetMaterialBytes(object.PictureBytes, object.ProductRecord);
    canvas->MaterialWidth = object.MaterialWidth;
    canvas->MaterialHeight = object.MaterialHeight;
    canvas->MaterialAngle = object.MaterialAngle;
    ShowCurrentMaterial();
}

void TMainForm::ShowCurrentMaterial()
{
    // The thumbnail follows the canvas even when it holds no material, as can happen after a
    // design is opened; the fields then keep their text.
    Image2->ShowPicture(canvas->MaterialPicture);
    if (!canvas->MaterialBytes)
        return;
    fillwidth->setText(QString::number(canvas->MaterialWidth));
    fillheight->setText(QString::number(canvas->MaterialHeight));
    fillangle->setText(QString::number(canvas->MaterialAngle));
}

bool TMainForm::TakeWebProduct(const std::string& record)
{
    // The number comes from a web page: it names one file in "\WebBase\" and nothing else.
    const std::string number = designer::GetKeyValue("PartsNumber", record);
    if (!IsSafeProductNumber(number))
        return false;
    const std::optional<std::string> bytes = platform::fs::ReadFile(platform::fs::ProgramPath("\\WebBase\\" + number + ".jpg"));
    if (!bytes)
        return false;
    // QByteArray copies the data here, so the block does not depend on the local string, which
    // ends with this call.
    auto block = std::make_shared<const QByteArray>(bytes->data(), static_cast<qsizetype>(bytes->size()));
    // A file that is there may still not be a picture. Decoding it first means a bad one is
    // refused before the canvas gives up its present material.
    if (QImage::fromData(*block).isNull())
        return false;
    // The width comes first in the pair: "600*300" is 600 mm wide and 300 mm high.
    const auto [width, height] = designer::ParseSizePair(designer::GetKeyValue("PartsSpecs", record));
    canvas->SetMaterialBytes(std::move(block), record);
    Image2->ShowPicture(canvas->MaterialPicture);
    fillwidth->setText(QString::number(width));
    fillheight->setText(QString::number(height));
    canvas->MaterialWidth = width;
    canvas->MaterialHeight = height;
    return true;
}

void TMainForm::btnpaintClick()
{
    // Without a material there is nothing to lay.
    if (canvas->SelectedObjects.empty() || !canvas->MaterialBytes)
        return;
    canvas->ApplyMaterialToSelection();
    canvas->Render();
}

// Each value is stored as soon as it passes, in the order width, height, angle. With 600, 0 and 45
// typed, the width becomes 600, the height is refused, and the canvas keeps its former height and
// angle.
bool TMainForm::ReadFillSettings()
{
    const auto refuse = [this](const char* message) {
        (void)platform::ui::MessageBox(message, "提示", platform::ui::Buttons::Ok, platform::ui::Icon::None, winId());
        return false;
    };
    const std::optional<int> width = FillNumber(*fillwidth);
    if (!width || *width < 1)
        return refuse("宽度值有误");
    canvas->MaterialWidth = *width;
    const std::optional<int> height = FillNumber(*fillheight);
    if (!height || *height < 1)
        return refuse("高度值有误");
    canvas->MaterialHeight = *height;
    const std::optional<int> angle = FillNumber(*fillangle);
    // The angle is a whole number of degrees within one turn: 0 and 359 pass, 360 is refused, and
    // a turn of -90 has to be typed as 270.
    if (!angle || *angle < 0 || *angle > 359)
        return refuse("角度值有误");
    canvas->MaterialAngle = *angle;
    return true;
}

void TMainForm::Image2MouseDown()
{
    StopDrawing();
}

void TMainForm::MaterialDragOver(QPoint view)
{
    canvas->DraggingMaterial = true;
    canvas->SetDragPoint(view.x(), view.y());
    // The preview follows the pointer only when drawn again.
    canvas->RenderLive();
}

void TMainForm::MaterialDrop(QPoint view)
{
    // The typed size and angle are taken over before either branch below lays anything.
    if (!ReadFillSettings())
        return;
    canvas->DraggingMaterial = false;
    if (canvas->CurrentFillMode == FillOriginal) {
        // PlaceDraggedMaterial is given no position, so the drag point is first moved to where the
        // drop happened; DropMaterial gets the point directly.
        canvas->SetDragPoint(view.x(), view.y());
        canvas->PlaceDraggedMaterial();
        return;
    }
    canvas->DropMaterial(view.x(), view.y());
    canvas->Render();
}

}  // namespace paving
