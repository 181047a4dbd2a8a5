// The base of every drawable object of the laying scene: its fill (a product picture or a plain
// colour), the laying parameters of the material, its names, selection flag and bounds, and the
// operations through which the canvas draws, hits, moves, copies and rescales it.
#pragma once

#include "paving/model/PictureCache.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QPainter;
class QPainterPath;

namespace paving {

class RecordReader;
class RecordWriter;
class TMyCanvas;

// A picture file larger than this is no picture the editor lays.
inline constexpr std::uint64_t MaxPictureBytes = std::uint64_t{64} << 20;

// Laying patterns of an object (FillMode) and of the background (BackgroundFillMode).
enum FillModes { FillTile = 0, FillWhole = 1, FillRunningBond = 2 };

class TObjectWD {
public:
    TObjectWD(TMyCanvas& canvas, std::string typeName);
    virtual ~TObjectWD() = default;
    TObjectWD(const TObjectWD&) = delete;
    TObjectWD& operator=(const TObjectWD&) = delete;

    QRgb FillColor = qRgba(175, 175, 175, 255);
    // The picture the object is filled with: decoded PictureBytes after ApplyAlpha, or 300 x 300
    // of FillColor. Null when the bytes did not decode: such an object is drawn without fill.
    QImage FillPicture;
    int HasPicture = 0;
    PictureBlock PictureBytes;
    int PictureByteCount = 0;
    int FillMode = FillTile;
    QPainter* TargetGraphics = nullptr;  // borrowed; set by the canvas before each Draw
    std::uint8_t Selected = 0;
    std::string Name;
    std::string TypeName;
    TMyCanvas& Canvas;
    int MaterialWidth = 100;  // mm
    int MaterialHeight = 100;
    int MaterialAngle = 0;  // degrees
    int Alpha = 255;
    int OffsetX = 0;  // canvas px, never rescaled
    int OffsetY = 0;
    QRect Bounds;  // canvas px
    // The catalogue record ("&"-joined) of the product the picture shows; empty for a picture
    // or colour of no product. The product reports of the scene list it.
    std::string ProductRecord;

    // Every operation does nothing here; `HitTest` answers false and `Clone` nothing.
    virtual void Draw() {}
    [[nodiscard]] virtual bool HitTest(int /*x*/, int /*y*/) const { return false; }
    // The object's design-file record (type name first). Load starts after the type name and
    // answers false for a record it refuses: a count past the end, a text of the wrong form,
    // picture bytes that do not decode.
    virtual void Save(RecordWriter& /*record*/) const {}
    [[nodiscard]] virtual bool Load(RecordReader& /*record*/) { return true; }
    virtual void UpdateBounds() {}
    virtual void Move(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}
    [[nodiscard]] virtual std::shared_ptr<TObjectWD> Clone() const { return nullptr; }
    // x := x * numX / denX and y likewise, truncated toward zero; a zero denominator changes nothing.
    virtual void Scale(int /*numX*/, int /*denX*/, int /*numY*/, int /*denY*/) {}

    // Fills FillPicture from PictureBytes (HasPicture 1) or with FillColor, shared through the
    // canvas's picture cache with every object that lays the same.
    void RestorePicture();
    // Takes a product: the same bytes, the canvas's material size, angle and fill mode.
    void TakeMaterial(const PictureBlock& bytes, int width, int height, int angle, int fillMode,
                      std::string productRecord = {});

protected:
    // The common fill of a region: the picture laid by FillMode from the anchor, then the
    // outline (red while selected, black while still unnamed).
    void FillRegion(const QPainterPath& path, QPoint anchor) const;
    // The fields a copy takes, in the order the copy restores them (its picture in between).
    void CopyMaterialTo(TObjectWD& copy) const;
    // The record items after the geometry: material size and angle, opacity, offsets, pattern,
    // the picture and the plain colour.
    void SaveMaterial(RecordWriter& record) const;
    [[nodiscard]] bool LoadMaterial(RecordReader& record);
};

// The length of a - b, truncated to whole pixels.
[[nodiscard]] int WholeDistance(QPoint a, QPoint b);

// The running-bond tile of a picture: width x 2 * height, the second course shifted by half a
// width, white joints. Built anew on every call.
[[nodiscard]] QImage RunningBondTile(const QImage& picture, int width, int height);
// A 32-bit copy with every pixel's alpha set to `alpha`, except fully transparent pixels.
[[nodiscard]] QImage ApplyAlpha(const QImage& picture, int alpha);
// The texture brush transform of the laying patterns: rotate, then scale, then translate.
[[nodiscard]] QTransform LayingTransform(double translateX, double translateY, double scaleX, double scaleY,
                                         int angle);

// The design file's point and colour texts: "120,-35" and "175,175,175" (alpha not written).
[[nodiscard]] std::string PointToText(QPoint point);
[[nodiscard]] std::string ColorToText(QRgb color);
// Nothing when a part is no whole number.
[[nodiscard]] std::optional<QPoint> TextToPoint(std::string_view text);
[[nodiscard]] std::optional<QRgb> TextToColor(std::string_view text);

}  // namespace paving
