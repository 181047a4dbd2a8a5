// The material panel "物体材料": the selected object's sub-objects with their material picture,
// size and rotation; a picture file or a catalogue material can be put on a sub-object. Each
// change goes to the 3D library as scene command 5125. It also picks a catalogue material for a
// whole surface (ApplyWebMaterial).
#pragma once

#include "designer/Upubfuntion.h"

#include "platform/ui/CommonDialogs.h"

#include <QDialog>
#include <QImage>

#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace designer {

class TFormMain;
class UpDown;

// The thumbnail of a picture: transparent parts white, at most 512 pixels wide (32 bits).
[[nodiscard]] QImage MaterialThumbnail(const QImage& picture);

class TFormMat : public QDialog {
public:
    explicit TFormMat(TFormMain& main);

    std::string MaterialListText;  // the SendMatData list: "!"-separated records
    StringList Records;
    std::string PartsID;  // of the last catalogue material chosen

    QListWidget* ListBoxSubMat;
    QWidget* Panel1;
    QLabel* ImageMat;
    QToolButton* SButtonWebmat;
    QLineEdit* EditWidth;
    QLineEdit* EditLength;
    QLineEdit* EditRotate;
    UpDown* UpDownWidth;
    UpDown* UpDownLength;
    UpDown* UpDownRotate;
    platform::ui::OpenPictureDialog OpenPictureDialog1;

    // The number of "!"-separated records.
    [[nodiscard]] static int CountRecords(std::string_view text);
    // Picks a catalogue material of the category for the selected surface: the product text, or
    // "" when nothing was picked. In the 3D view the surface gets it at once.
    std::string ApplyWebMaterial(const std::string& category);

    // Handlers.
    void FormShow();
    void ListBoxSubMatClick();
    void ImageMatClick();
    void SButtonWebmatClick();
    void EditWidthExit();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The product's picture in \WebBase, fetched when missing; "" after the user was told.
    [[nodiscard]] std::string ProductPicture(const std::string& product);
    void ShowThumbnail(const QImage& picture);
    [[nodiscard]] std::string CataloguePage() const;
    // The catalogue page with the query, or the bundled library's chooser when there is no page.
    [[nodiscard]] std::optional<std::string> ChooseCatalogueMaterial(const std::string& page, const std::string& query,
                                                                     const std::string& category) const;

    TFormMain& main;
};

// A picture file of any format Qt reads; a null image when it cannot be read.
QImage LoadPicture(const std::string& path);

// Renames the first `from` key of a product record to `to` (chooser pages and links name the
// picture "ImgPath" where the record reads "PicPath").
void RenameKeyOnce(std::string& text, std::string_view from, std::string_view to);

}  // namespace designer
