// The pictures the library's dialogs preview: the placeholder, a picture file read through Qt
// or the engine's loader, and a picture control that reports clicks.
#pragma once

#include <QImage>
#include <QLabel>

#include <functional>
#include <string>

namespace irr::video {
class IVideoDriver;
}

namespace lib3d {

// The library's placeholder picture: 48 x 48 in a few flat colours.
[[nodiscard]] QImage PlaceholderPicture();

// The picture of a texture file, found without regard to case: through Qt, or for Targa and
// what Qt cannot read through the engine's loader. Null when neither reads it.
[[nodiscard]] QImage LoadPreviewPicture(const std::string& path, irr::video::IVideoDriver* driver);

class PicturePreview : public QLabel {
public:
    explicit PicturePreview(QWidget* parent);
    std::function<void()> clicked;

    // The picture fitted into the control keeping its aspect, on the window colour.
    void Show(const QImage& picture);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace lib3d
