// The tile size, in millimetres, of a picture taken from disk ("本地文件"): a picture of the
// material library keeps its product's size; for any other picture the user is asked.
#pragma once

#include <QDialog>
#include <QSize>

#include <optional>
#include <string>

class QSpinBox;

namespace paving {

// The size in the library record of a picture that lies in the program folder's "WebBase"
// under its product number; nothing for any other picture.
[[nodiscard]] std::optional<QSize> LibraryPictureSize(const std::string& programFolder, const std::string& path);

// "贴图尺寸": the width and height of one tile, offered as the picture's pixel size.
class TileSizeDialog : public QDialog {
public:
    TileSizeDialog(QSize offered, QWidget* parent);
    [[nodiscard]] QSize Size() const;

    QSpinBox* tilewidth;
    QSpinBox* tileheight;
};

// The library size of the picture at `path`, else the size the user gives (`pixels` offered);
// nothing when the user cancelled.
[[nodiscard]] std::optional<QSize> PictureTileSize(const std::string& path, QSize pixels, QWidget& owner);

}  // namespace paving
