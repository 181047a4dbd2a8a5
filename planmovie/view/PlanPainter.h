// Draws the plan on any QPainter (the widget, a printer, an image): every kind of object in the
// layer order of PlanPicking.h, the selection and a tool's preview. The painter's transform maps
// plan units to device pixels; lines are a fixed number of pixels wide whatever the zoom.
#pragma once

#include "planmovie/model/PlanDocument.h"
#include "planmovie/model/Selection.h"
#include "planmovie/tools/PlanTool.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QColor;
class QPainter;
class QImage;

namespace planmovie {

class PictureCache;
class PlanShapeCache;
struct PaintedObject;

struct PaintOptions {
    bool hideFaces = false;  // rooms as outlines only
    bool shadow = false;     // walls and objects cast a small shadow
    bool labels = true;      // room names and areas
    bool hideModules = false;  // integrated-ceiling modules not drawn
    bool grid = false;       // grid lines every `gridSize` plan units, `gridExtent` each way from the origin
    double gridSize = 10;
    double gridExtent = 1000;
    PictureCache* pictures = nullptr;  // none: pictures are not drawn
    PlanShapeCache* shapes = nullptr;  // none: every object is read afresh for this drawing
};

class PlanPainter {
public:
    explicit PlanPainter(QPainter& painter) : painter(painter) {}

    void Draw(const PlanDocument& document, const Selection* selection = nullptr, const PaintOptions& options = {});
    void DrawPreview(const PlanPreview& preview);

private:
    void DrawGrid(const PaintOptions& options);
    void DrawObject(const PlanObject& object, const PaintOptions& options);
    void DrawRoom(const PlanObject& object, const PaintOptions& options);
    void DrawOutlines(const PlanObject& object, const PaintOptions& options);
    void DrawArrowHead(const std::vector<PlanPoint>& line);
    void DrawBoxObject(const PlanObject& object, const PaintOptions& options);
    void DrawOpening(const PlanObject& object);
    void DrawText(const PlanObject& object);
    // A block's lines over the object's box; a piece drawn by its block (`piece`) is filled and
    // named like a box.
    void DrawBlockData(const PlanObject& object, const std::vector<std::vector<PlanPoint>>& lines, bool piece);
    void DrawLabelledBox(const PlanObject& object);
    // Places the element's name for its box on the device (`onDevice`), drawn over every piece.
    void AddTitle(const PlanObject& object, const QRectF& onDevice);
    // Fills the area with its picture's thumbnail: a floor's as the 3D side lays it, another
    // area's tiled at its tile size from the origin, or over its box when laid in 3D; false
    // without one.
    bool FillWithPicture(const PaintedObject& painted, const PaintOptions& options, bool floor);
    // The brush, set only when it changes: the engine sets up every new brush again.
    void SetFill(const QColor& colour);
    void SetNoFill();
    void DrawAnnotation(const PlanObject& object);
    void DrawShadow(const PlanObject& object);
    void DrawSelected(const PlanObject& object);
    // The straight free wall's length in mm, written along it.
    void DrawWallLength(const PlanObject& object);
    void DrawRoomLabel(const QRectF& box, const PlanObject& object);
    // Where a room's name and area go on the device; none when the room is too small for them.
    [[nodiscard]] std::optional<QRectF> RoomLabelBox(const PlanObject& object) const;
    // A piece's name on the device, drawn after every piece.
    struct Title {
        QRectF place;
        QFont font;
        QString text;
    };
    // Where and how large a piece's name goes for its box on the device: inside the box, clear
    // of the rooms' labels and of the names placed before it, or nowhere.
    [[nodiscard]] std::optional<Title> PlaceTitle(const QRectF& box, const QString& text) const;

    QPainter& painter;
    PlanShapeCache* shapes = nullptr;  // while drawing
    std::vector<QRectF> taken;  // the rooms' labels' and the names' places this frame
    std::vector<Title> titles;
};

}  // namespace planmovie
