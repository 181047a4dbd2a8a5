// What a frame shows over the engine's own picture: texts in a named font, arrow lines and
// pictures, painted with Qt and drawn into the frame before the frame is shown. One painting
// overlay draws; a recording overlay keeps the calls for tests.
#pragma once

#include <IVideoDriver.h>
#include <SColor.h>
#include <dimension2d.h>
#include <position2d.h>
#include <rect.h>

#include <QImage>

#include <string>
#include <string_view>
#include <vector>

namespace quvavr {

struct OverlayFont {
    std::string family;   // family name, UTF-8 ("宋体", "Times New Roman")
    float points = 9.0f;  // size in points at 96 pixels per inch, as on the Windows desktop
};

class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;

    // Starts the overlay of a frame of `size` pixels; what earlier frames painted is gone.
    virtual void Begin(irr::core::dimension2du size) = 0;
    // A text in one line, its top-left corner at `topLeft`, in the colour as given (alpha too).
    virtual void DrawText(irr::core::position2di topLeft, std::string_view text, const OverlayFont& font,
                          irr::video::SColor colour) = 0;
    // A smoothed line of `width` pixels with an arrow head at both ends.
    virtual void DrawArrowLine(irr::core::position2di from, irr::core::position2di to, float width,
                               irr::video::SColor colour) = 0;
    // A picture in its own size, its top-left corner at `topLeft`, blended by its alpha.
    virtual void DrawImage(irr::core::position2di topLeft, const QImage& image) = 0;
    // Draws what was painted since Begin into the driver's current scene (between beginScene
    // and endScene, with the view port covering the frame). Nothing when nothing was painted.
    virtual void End(irr::video::IVideoDriver& driver) = 0;
};

// Paints into a picture with alpha and draws it as textures of at most 256 x 256 pixels, only
// where something was painted (textures of that size draw unscaled on every driver). The
// textures are the driver's, named "quvavr.overlay.<tile>", and made again when the driver
// has removed them. Texts need a QGuiApplication (Qt's fonts); without one they are left out.
class PaintedOverlay final : public FrameOverlay {
public:
    void Begin(irr::core::dimension2du size) override;
    void DrawText(irr::core::position2di topLeft, std::string_view text, const OverlayFont& font,
                  irr::video::SColor colour) override;
    void DrawArrowLine(irr::core::position2di from, irr::core::position2di to, float width,
                       irr::video::SColor colour) override;
    void DrawImage(irr::core::position2di topLeft, const QImage& image) override;
    void End(irr::video::IVideoDriver& driver) override;

    // What was painted in the current frame (premultiplied ARGB, the frame's size).
    [[nodiscard]] const QImage& Canvas() const { return canvas; }

private:
    void Touch(const QRect& area);

    QImage canvas;
    QRect painted;  // the union of what was painted since Begin, inside the canvas
};

// Keeps the calls of each frame for tests; draws nothing.
class RecordingOverlay final : public FrameOverlay {
public:
    enum class Kind { Text, ArrowLine, Image };
    struct Item {
        Kind kind = Kind::Text;
        irr::core::position2di at;  // top-left corner, or the line's start
        irr::core::position2di to;  // the line's end
        std::string text;
        OverlayFont font;
        irr::video::SColor colour;
        float width = 0.0f;
        irr::core::dimension2di imageSize;
    };

    void Begin(irr::core::dimension2du size) override;
    void DrawText(irr::core::position2di topLeft, std::string_view text, const OverlayFont& font,
                  irr::video::SColor colour) override;
    void DrawArrowLine(irr::core::position2di from, irr::core::position2di to, float width,
                       irr::video::SColor colour) override;
    void DrawImage(irr::core::position2di topLeft, const QImage& image) override;
    void End(irr::video::IVideoDriver& driver) override;

    // The items of the last frame since its Begin, in call order.
    std::vector<Item> items;
    irr::core::dimension2du frameSize;
    int begun = 0;  // Begin calls
    int ended = 0;  // End calls
};

}  // namespace quvavr
