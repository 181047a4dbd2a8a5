// The "贴图信息" block the object and background property dialogs share: the picture buttons
// and preview, the tile size, the rotation, the opacity and the texture offsets, named as the
// dialogs name them; and the reading of a picture file for either.
#pragma once

#include "paving/model/TObjectWD.h"

#include <QImage>

#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

namespace paving {

struct MaterialControls {
    QGroupBox* group = nullptr;
    QPushButton* btnchange = nullptr;  // "产品库"
    QPushButton* btnlocal = nullptr;   // "本地文件"
    QLabel* Image1 = nullptr;          // the preview, "无贴图" when empty
    QLineEdit* materialwidth = nullptr;
    QLineEdit* materialheight = nullptr;
    QSlider* anglebar = nullptr;  // 0-360
    QLineEdit* meterialangle = nullptr;
    QSlider* alphabar = nullptr;  // 1-100
    QLineEdit* alphatext = nullptr;
    QLineEdit* xpos = nullptr;
    QSpinBox* xoffset = nullptr;  // the up-down beside xpos: -1000 to 1000 by 10
    QLineEdit* ypos = nullptr;
    QSpinBox* yoffset = nullptr;

    // The preview of a picture, fitted proportionally; a null picture shows "无贴图".
    void ShowPreview(const QImage& picture) const;
};

// The block as a group box with every control in it; the up-downs step their edits.
[[nodiscard]] MaterialControls BuildMaterialControls(QWidget& owner);

// The edit's text as a whole number; nothing for any other text.
[[nodiscard]] std::optional<int> WholeNumberOf(const QLineEdit& edit);

// A picture file read whole and decoded by its content (JPEG or PNG, whatever its name says).
struct PictureFile {
    PictureBlock bytes;
    QImage picture;
};
// Nothing, the user told, when the file is missing or does not decode: the caller keeps what it had.
[[nodiscard]] std::optional<PictureFile> ReadPictureFile(const std::string& path, QWidget& owner);

// The open-file dialog of both dialogs' "本地文件"; "" when cancelled.
[[nodiscard]] std::string ChoosePictureFile(QWidget& owner);

}  // namespace paving
