// Drawing plan objects.
#include "planmovie/view/PlanPainter.h"

#include "planmovie/model/CeilingModules.h"
#include "planmovie/model/Colour.h"
#include "planmovie/model/PartRecord.h"
#include "planmovie/model/PlanPicking.h"
#include "planmovie/model/PlanWall.h"
#include "planmovie/model/WallOpenings.h"
#include "planmovie/view/FloorPicture.h"
#include "planmovie/view/PictureCache.h"
#include "planmovie/view/PlanShapeCache.h"
#include "platform/text/Numbers.h"
#include "protocol/Units.h"

#include <QPaintDevice>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace planmovie {

namespace {

// The room, wall, column and piece fills and the ceiling line are fallbacks: where the cached
// shape carries a colour read from the object, that colour is painted instead.
const QColor RoomFill(0xf4, 0xf0, 0xe6);
const QColor RoomEdge(0x90, 0x90, 0x90);
const QColor WallFill(0x50, 0x50, 0x50);
const QColor WallEdge(0x20, 0x20, 0x20);
const QColor CeilingLine(0x30, 0x50, 0xa0);
const QColor ObjectLine(0x80, 0x50, 0x20);
const QColor ColumnFill(0x30, 0x30, 0x30);
const QColor AnnotationLine(0x00, 0x80, 0x40);
const QColor SelectedLine(0xe0, 0x20, 0x20);
const QColor ShadowFill(0, 0, 0, 50);
// Partly transparent (alpha 160 of 255), so a floor's picture or a lower piece still shows faintly
// through a piece without a colour of its own.
const QColor PieceFill(255, 255, 255, 160);
const QColor GridLine(0xe4, 0xe8, 0xee);
// In device pixels. With the default grid size of 10 plan units the grid appears from a scale of
// 0.6 pixels per unit, as 10 * 0.6 = 6.
constexpr double GridMinPixels = 6;
const QColor WallLabel(0x20, 0x40, 0x80);
constexpr double WallLabelMinPixels = 40;
// The label sizes are device pixels too, so they do not grow with the zoom.
constexpr double LabelWidth = 160;
constexpr double LabelHeight = 36;
// A piece's name in the painter's type, else smaller, where names crowd.
constexpr double TitleScales[] = {1.0, 0.8, 0.65};

// The points are copied in order and no closing point is added: drawPolygon joins the last to the
// first itself, while drawPolyline leaves the gap.
QPolygonF Polygon(const std::vector<PlanPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const PlanPoint& p : points)
        polygon << QPointF(p.x, p.y);
    return polygon;
}

// A cosmetic pen takes its width in device pixels and ignores the painter's scale. A caller that
// wants a width in plan units must switch that off again, as DrawOutlines does for a wide pipe.
QPen Pen(const QColor& colour, double width = 1.0, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    return pen;
}

// Colours in records are Windows values; missing or malformed ones give `otherwise`.
QColor RecordColour(const protocol::PlanRecord& record, std::string_view key, const QColor& otherwise)
{
    // A negative number is refused before the cast, which would otherwise turn it into a huge
    // unsigned value and then into some arbitrary colour. Windows keeps red in the lowest byte, so
    // the bytes must be reordered for Qt.
    int value = 0;
    if (!platform::text::TryParseInt(record.Value(key), value) || value < 0)
        return otherwise;
    return QColor::fromRgb(RgbFromWindows(static_cast<std::uint32_t>(value)) & 0xffffff);
}

// The pens every object of a kind shares: one QPen each, not one per object and drawing.
const QPen& RoomEdgePen()
{
    static const QPen pen = Pen(RoomEdge);
    return pen;
}

const QPen& WallEdgePen()
{
    static const QPen pen = Pen(WallEdge);
    return pen;
}

// A door's leaf and swing, each over a pale band a few pixels wide: a floor's picture (a brown
// parquet) would swallow the thin brown lines.
const QPen& DoorBandPen()
{
    // The band is 4 pixels wide under lines of 1.5 and 1, which leaves 1.25 to 1.5 pixels of pale
    // edge on either side of them.
    static const QPen pen = Pen(QColor(255, 255, 255, 210), 4.0);
    return pen;
}

const QPen& DoorLeafPen()
{
    static const QPen pen = Pen(ObjectLine, 1.5);
    return pen;
}

const QPen& DoorSwingPen()
{
    static const QPen pen = Pen(ObjectLine, 1.0, Qt::DashLine);
    return pen;
}

}  // namespace

// Paints from the bottom up: grid, shadows, objects, piece names, room labels, wall lengths,
// selection. The room labels' places are worked out before any object is drawn, because AddTitle,
// called while pieces are drawn, must already find them in `taken`.
void PlanPainter::Draw(const PlanDocument& document, const Selection* selection, const PaintOptions& options)
{
    // The local cache serves a caller that passes none. `shapes` points at one or the other for
    // the length of this call, and the drawing helpers dereference it unchecked, so they must run
    // between this point and the reset at the end.
    PlanShapeCache once;
    shapes = options.shapes ? options.shapes : &once;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // These are indices into Objects(), bottom layer first. The vector belongs to this drawing, so
    // entries can be erased from it without changing the document.
    std::vector<std::size_t> order = shapes->Order(document);
    const auto& objects = document.Objects();
    if (options.hideModules)
        std::erase_if(order, [&](std::size_t i) { return shapes->Get(objects[i]).module; });
    // Only what the device shows is drawn.
    if (painter.device()) {
        // The device's rectangle is taken back into plan units, where the objects' bounds are.
        // Under a rotation mapRect gives the enclosing box, so the test then keeps a few objects
        // too many rather than dropping visible ones.
        const QRectF seen = painter.transform().inverted().mapRect(
            QRectF(0, 0, painter.device()->width(), painter.device()->height()));
        const PlanRect visible{seen.left(), seen.top(), seen.right(), seen.bottom()};
        std::erase_if(order, [&](std::size_t i) {
            const PlanRect& b = objects[i].shape.bounds;
            return b.right < visible.left || b.left > visible.right || b.bottom < visible.top || b.top > visible.bottom;
        });
    }
    // Under a plain scale an object's size on the device is its size times the scale: the many
    // objects too small for a label are passed over without mapping them.
    const QTransform toDevice = painter.transform();
    // With a rotation or shear the diagonal entries no longer give the size, so the scale becomes
    // infinite and the quick test lets objects through to the exact checks in RoomLabelBox and
    // DrawWallLength.
    const double scale = toDevice.type() <= QTransform::TxScale
                             ? std::max(std::fabs(toDevice.m11()), std::fabs(toDevice.m22()))
                             : std::numeric_limits<double>::infinity();
    // The smallest size at which either label can appear: min(80, 36, 40) = 36 pixels.
    const double smallest = std::min({LabelWidth / 2, LabelHeight, WallLabelMinPixels});
    // Width plus height is at least as long as the box's diagonal, so a sum under the limit proves
    // that neither a room's height nor a wall's length can reach its own limit. Bounds of 10 by 5
    // units at scale 2 give 30, below 36, and are skipped.
    const auto tooSmall = [&](const PlanObject& object) {
        const PlanRect& b = object.shape.bounds;
        return (b.Width() + b.Height()) * scale < smallest;
    };
    // The rooms' labels are drawn last, over everything; the pieces' names keep clear of them.
    auto& roomLabels = shapes->RoomLabels();
    // The room labels live in the cache and the other two lists in the painter, so all three may
    // still hold the last drawing's entries. Indices left from another document state would point
    // at the wrong objects.
    roomLabels.clear();
    taken.clear();
    titles.clear();
    if (options.labels)
        for (const std::size_t i : order)
            if (objects[i].kind == PlanKind::Room && !tooSmall(objects[i]))
                if (const auto box = RoomLabelBox(objects[i])) {
                    roomLabels.emplace_back(i, *box);
                    // Only the words themselves keep the pieces' names away.
                    taken.push_back(painter.fontMetrics().boundingRect(box->toAlignedRect(), Qt::AlignCenter,
                                                                       shapes->Get(objects[i]).label));
                }
    // The grid goes under the objects, so a filled room covers it and a room drawn without its
    // face lets it through.
    if (options.grid)
        DrawGrid(options);
    if (options.shadow)
        for (const std::size_t i : order)
            DrawShadow(objects[i]);
    // Pieces do not write their names here: DrawLabelledBox and DrawBlockData queue them in
    // `titles` through AddTitle.
    for (const std::size_t i : order)
        DrawObject(objects[i], options);
    // The pieces' names over every piece, so that no later piece's fill veils them.
    for (const Title& title : titles) {
        // The place was found in device pixels, so the plan's transform has to be off, and the
        // font must be the very one the name was measured with.
        painter.save();
        painter.resetTransform();
        painter.setFont(title.font);
        painter.setPen(ObjectLine.darker(150));
        painter.drawText(title.place, Qt::AlignCenter, title.text);
        painter.restore();
    }
    if (options.labels) {
        for (const auto& [i, box] : roomLabels)
            DrawRoomLabel(box, objects[i]);
        for (const std::size_t i : order)
            if (objects[i].kind == PlanKind::FreeWall && !tooSmall(objects[i]))
                DrawWallLength(objects[i]);
    }
    // The ids are looked up in the document and not in `order`, so a selected module hidden by the
    // options still gets its outline. An id that is no longer in the document is skipped.
    if (selection)
        for (const ObjectId id : selection->Ids())
            if (const PlanObject* object = document.Find(id))
                DrawSelected(*object);
    painter.restore();
    // The cache may be the local one, which ends with this call, so the pointer must not outlive
    // it.
    shapes = nullptr;
}

void PlanPainter::SetFill(const QColor& colour)
{
    // A new QBrush, even of the same colour, makes the engine set up its fill again.
    const QBrush& current = painter.brush();
    // The style is compared as well as the colour: a brush with no fill or with a picture also has
    // a colour, and that one could happen to match.
    if (current.style() != Qt::SolidPattern || current.color() != colour)
        painter.setBrush(colour);
}

void PlanPainter::SetNoFill()
{
    if (painter.brush().style() != Qt::NoBrush)
        painter.setBrush(Qt::NoBrush);
}

void PlanPainter::DrawGrid(const PaintOptions& options)
{
    // Too dense a grid would only grey the plan out.
    if (!painter.device() || options.gridSize <= 0 || options.gridSize * painter.transform().m11() < GridMinPixels)
        return;
    const QRectF seen = painter.transform().inverted().mapRect(
        QRectF(0, 0, painter.device()->width(), painter.device()->height()));
    // Round the origin in every direction: a plan may be drawn on either side of it.
    const double extent = options.gridExtent;
    // The lines are cut to the visible part of the grid's square, so their number depends on the
    // view and not on the whole extent. A view wholly outside the square gives left > right or top
    // > bottom and draws nothing.
    const double left = std::max(seen.left(), -extent), right = std::min(seen.right(), extent);
    const double top = std::max(seen.top(), -extent), bottom = std::min(seen.bottom(), extent);
    if (left > right || top > bottom)
        return;
    painter.save();
    // Without antialiasing a one-pixel line fills whole pixels instead of being smeared over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Pen(GridLine));
    const double step = options.gridSize;
    // Starts at the first multiple of the step inside the view, so the lines stay fixed to the
    // plan while it scrolls. With left = -23 and step 10, ceil(-2.3) * 10 = -20, then -10, 0 and
    // so on.
    for (double x = std::ceil(left / step) * step; x <= right; x += step)
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    for (double y = std::ceil(top / step) * step; y <= bottom; y += step)
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.restore();
}

void PlanPainter::DrawObject(const PlanObject& object, const PaintOptions& options)
{
    switch (object.kind) {
    case PlanKind::Room: DrawRoom(object, options); break;
    case PlanKind::Polyline:
    case PlanKind::CircularCeiling:
    case PlanKind::FreeWall:
    case PlanKind::PolylineWall: DrawOutlines(object, options); break;
    case PlanKind::Model:
    case PlanKind::MediaObject:
    case PlanKind::Composition: DrawBoxObject(object, options); break;
    case PlanKind::Annotation: DrawAnnotation(object); break;
    case PlanKind::Settings:
    case PlanKind::SceneData: break;
    }
}

void PlanPainter::DrawRoom(const PlanObject& object, const PaintOptions& options)
{
    const PaintedObject& painted = shapes->Get(object);
    painter.setPen(RoomEdgePen());
    if (options.hideFaces)
        SetNoFill();
    else
        SetFill(painted.colour.value_or(RoomFill));
    // The picture is painted by its own brush and covers the area first. The painter's fill is
    // then cleared so that the polygon below adds just the edge and does not paint over the
    // picture. Without a picture the plain colour set above remains.
    if (!options.hideFaces && FillWithPicture(painted, options, true))
        SetNoFill();
    if (!painted.outline.isEmpty())
        painter.drawPolygon(painted.outline);
}

bool PlanPainter::FillWithPicture(const PaintedObject& painted, const PaintOptions& options, bool floor)
{
    // Having no cache, no picture name or no thumbnail comes to the same: false, and the caller
    // keeps its plain fill. The size check also keeps the divisions below from dividing by zero.
    const QImage* picture = options.pictures && !painted.bitmap.empty() ? options.pictures->FindThumbnail(painted.bitmap)
                                                                        : nullptr;
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return false;
    QBrush brush{*picture};
    if (floor) {
        brush.setTransform(FloorPictureTransform(painted.area.boundingRect(), picture->size(), painted.tileWidth,
                                                 painted.tileLength, painted.pictureAngle));
    } else if (painted.laid) {
        // A laying covers the floor's box once.
        const QRectF box = painted.area.boundingRect();
        // The scale acts on the picture first and the shift second, so the picture's corner lands
        // on the box's corner. A box 200 units wide and a picture of 100 pixels give 2 units per
        // pixel.
        brush.setTransform(QTransform::fromTranslate(box.left(), box.top())
                               .scale(box.width() / picture->width(), box.height() / picture->height()));
    } else {
        // The tile size in mm, as the 3D side lays the picture.
        brush.setTransform(QTransform::fromScale(painted.tileWidth / protocol::kMmPerPlanUnit / picture->width(),
                                                 painted.tileLength / protocol::kMmPerPlanUnit / picture->height()));
    }
    painter.fillPath(painted.area, brush);
    return true;
}

void PlanPainter::DrawOutlines(const PlanObject& object, const PaintOptions& options)
{
    const PlanShape& shape = object.shape;
    const PaintedObject& painted = shapes->Get(object);
    const bool wall = object.kind == PlanKind::FreeWall || object.kind == PlanKind::PolylineWall;
    const QColor colour = painted.colour.value_or(CeilingLine);
    const std::string_view type = painted.lineType;
    if (wall) {
        painter.setPen(WallEdgePen());
    } else if (object.kind == PlanKind::Polyline && (type == "0" || type == "6")) {
        // Lines solid; a pipe as wide as it is, at least a pixel.
        QPen pen = Pen(colour, 1.0);
        // The real width is used once it exceeds a pixel on the device. A thickness of 4 at scale
        // 0.5 is 2 pixels and is drawn in plan units; at scale 0.2 it is 0.8, and the cosmetic
        // one-pixel pen stays.
        if (type == "6" && painted.thick * painter.transform().m11() > 1) {
            pen.setCosmetic(false);
            pen.setWidthF(painted.thick);
        }
        painter.setPen(pen);
    } else {
        painter.setPen(Pen(colour.darker(150), 1.0, Qt::DashLine));
    }
    if (wall)
        SetFill(painted.wallColour.value_or(WallFill));
    else
        SetNoFill();
    // The picture goes down before the outline, which is then stroked over it with no fill.
    if (!wall && !shape.hasCircle)
        (void)FillWithPicture(painted, options, false);
    if (shape.hasCircle) {
        painter.drawEllipse(QPointF(shape.circleCentre.x, shape.circleCentre.y), shape.radius, shape.radius);
        return;
    }
    if (painted.plainArea)
        painter.drawPolygon(painted.outline);
    else
        painter.drawPath(painted.area);
    if (shape.open && !painted.outline.isEmpty())
        painter.drawPolyline(painted.outline);
    // DrawArrowHead takes its direction from the last two points and reads both unchecked, so this
    // size test must stay in front of it.
    if (painted.arrow && shape.outline.size() >= 2)
        DrawArrowHead(shape.outline);
}

void PlanPainter::DrawArrowHead(const std::vector<PlanPoint>& line)
{
    // A head of fixed size on the device at the line's last point.
    const QTransform toDevice = painter.transform();
    const QPointF tip = toDevice.map(QPointF(line.back().x, line.back().y));
    const QPointF from = toDevice.map(QPointF(line[line.size() - 2].x, line[line.size() - 2].y));
    const QLineF back(tip, from);
    // Two equal last points give no direction to turn the head to.
    if (back.length() <= 0)
        return;
    painter.save();
    painter.resetTransform();
    // A pen made from the colour alone is solid and one pixel wide, so a dashed or wide line still
    // gets a clean head. The brush takes the same colour from it.
    painter.setPen(painter.pen().color());
    painter.setBrush(painter.pen().color());
    // Both sides start at the tip and run back along the line, then turn 25 degrees apart from it.
    // With sides of 12 pixels the head is about 10 pixels wide at its base, 2 * 12 * sin 25.
    QLineF left = back, right = back;
    left.setLength(12);
    right.setLength(12);
    left.setAngle(back.angle() + 25);
    right.setAngle(back.angle() - 25);
    painter.drawPolygon(QPolygonF({tip, left.p2(), right.p2()}));
    painter.restore();
}

// The first case that fits wins, so the order matters: text, picture, block lines, opening,
// column, and the labelled box for the rest. A picture that is named but not found does not end
// the search; the object is drawn by the cases after it.
void PlanPainter::DrawBoxObject(const PlanObject& object, const PaintOptions& options)
{
    const PaintedObject& painted = shapes->Get(object);
    if (painted.text) {
        DrawText(object);
        return;
    }
    if (const QImage* picture = options.pictures && !painted.picture.empty() ? options.pictures->Find(painted.picture)
                                                                             : nullptr) {
        const PlanBox& box = object.shape.box;
        painter.save();
        painter.translate(box.centre.x, box.centre.y);
        painter.rotate(box.rotation);
        // Mirrors left and right in the box's own axes. It must follow the rotation: placed before
        // it, the mirror would also reverse the turn.
        if (object.record.Value("flip") == "1")
            painter.scale(-1, 1);
        painter.drawImage(QRectF(-box.width / 2, -box.length / 2, box.width, box.length), *picture);
        painter.restore();
        return;
    }
    if (painted.blockLines) {
        DrawBlockData(object, *painted.blockLines, painted.blockPiece);
        return;
    }
    if (painted.opening) {
        DrawOpening(object);
        return;
    }
    if (painted.column) {
        painter.setPen(WallEdgePen());
        SetFill(painted.wallColour.value_or(ColumnFill));
        painter.drawPolygon(painted.box);
        return;
    }
    DrawLabelledBox(object);
}

void PlanPainter::DrawOpening(const PlanObject& object)
{
    // An opening cuts its wall: white, with the wall's faces still drawn along its sides.
    const QPolygonF box = Polygon(object.shape.box.Corners());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(box);
    painter.setPen(Pen(WallEdge));
    painter.drawLine(box[0], box[3]);
    painter.drawLine(box[1], box[2]);
    const std::string title = ElementTitle(object);
    // The window test comes first, so a title that holds both words is drawn as a window.
    if (title.find("窗") != std::string::npos) {
        // A window: its glass along the wall.
        painter.drawLine((box[0] + box[3]) / 2, (box[1] + box[2]) / 2);
        // Together with the middle line these two edges give three parallel lines across the
        // opening.
        painter.drawLine(box[0], box[1]);
        painter.drawLine(box[3], box[2]);
    } else if (title.find("门") != std::string::npos) {
        // A door: its leaf standing open on the side it faces, and its swing.
        const PlanBox& b = object.shape.box;
        const bool flipped = object.record.Value("flip") == "1";
        painter.save();
        painter.translate(b.centre.x, b.centre.y);
        painter.rotate(b.rotation);
        if (flipped)
            painter.scale(-1, 1);
        // Here the box is centred on the origin with its width along x. For width 90 and length 20
        // the hinge is (-45, 10), the leaf's end (-45, 100), and the swing a circle of radius 90
        // round the hinge.
        const QPointF hinge(-b.width / 2, b.length / 2);
        const QPointF open(-b.width / 2, b.length / 2 + b.width);
        const QRectF swing(hinge.x() - b.width, hinge.y() - b.width, 2 * b.width, 2 * b.width);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(DoorBandPen());
        painter.drawLine(hinge, open);
        // Qt counts arcs in sixteenths of a degree, negative being clockwise. The quarter turn
        // runs from the right of the hinge, where the closed leaf would end, down to the end of
        // the open leaf.
        painter.drawArc(swing, 0, -90 * 16);
        painter.setPen(DoorLeafPen());
        painter.drawLine(hinge, open);
        painter.setPen(DoorSwingPen());
        painter.drawArc(swing, 0, -90 * 16);
        painter.restore();
    } else {
        painter.setPen(Pen(WallEdge, 1.0, Qt::DotLine));
        painter.drawLine((box[0] + box[3]) / 2, (box[1] + box[2]) / 2);
    }
}

void PlanPainter::DrawText(const PlanObject& object)
{
    const protocol::PlanRecord& record = object.record;
    const PlanBox& box = object.shape.box;
    const double size = record.Number("fontsize") > 0 ? record.Number("fontsize") : 12;
    // Half the font size counts as plan units: size 24 at 2 pixels per unit gives 24 pixels.
    const double pixels = size / 2 * painter.transform().m11();
    if (pixels < 2)
        return;  // too small to read
    QFont font(QString::fromStdString(record.FreeText("fontname")));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setItalic(record.Value("fontitalic") == "1");
    // The centre must be mapped while the plan's transform is still on; after the reset below the
    // plan position could no longer be turned into pixels.
    const QPointF centre = painter.transform().map(QPointF(box.centre.x, box.centre.y));
    painter.save();
    painter.resetTransform();
    painter.translate(centre);
    painter.rotate(box.rotation);
    painter.setFont(font);
    painter.setPen(RecordColour(record, "fontcolor", Qt::black));
    // The rectangle is far wider than the text and centred on the origin, so the text sits on the
    // box's centre whatever the box's own width.
    painter.drawText(QRectF(-4000, -pixels, 8000, 2 * pixels), Qt::AlignCenter,
                     QString::fromStdString(record.FreeText("text")));
    painter.restore();
}

void PlanPainter::DrawBlockData(const PlanObject& object, const std::vector<std::vector<PlanPoint>>& lines, bool piece)
{
    PlanRect bounds = PlanRect::Nothing();
    for (const auto& line : lines)
        bounds = bounds.United(BoundsOf(line));
    const PlanBox& box = object.shape.box;
    // Stretches the lines' bounds to the box: bounds 50 wide in a box of 100 give 2. Lines with no
    // extent one way, such as a single straight one, keep scale 1 there instead of dividing by
    // zero.
    const double sx = bounds.Width() > 0 ? box.width / bounds.Width() : 1;
    const double sy = bounds.Height() > 0 ? box.length / bounds.Height() : 1;
    painter.save();
    painter.translate(box.centre.x, box.centre.y);
    painter.rotate(box.rotation);
    if (object.record.Value("flip") == "1")
        painter.scale(-1, 1);
    painter.scale(sx, sy);
    // The last call acts on the points first: the lines are centred on the origin, stretched,
    // mirrored, turned and then moved to the box's centre. Changing the order would move the piece
    // off its box.
    painter.translate(-(bounds.left + bounds.right) / 2, -(bounds.top + bounds.bottom) / 2);
    painter.setPen(Pen(ObjectLine));
    // A piece drawn by its block is filled like a box: its closed outlines cover the floor.
    painter.setBrush(Qt::NoBrush);
    if (piece)
        SetFill(shapes->Get(object).colour.value_or(PieceFill));
    for (const auto& line : lines) {
        // An outline counts as closed when its last point repeats the first exactly. The size test
        // keeps a line that runs out and back from being taken for one, and guards front() and
        // back() on an empty line.
        const bool closed = piece && line.size() > 2 && line.front().x == line.back().x && line.front().y == line.back().y;
        if (closed)
            painter.drawPolygon(Polygon(line));
        else
            painter.drawPolyline(Polygon(line));
    }
    painter.restore();
    // This has to wait for the restore: the cached box is in plan units and would be mapped
    // wrongly through the block's own transform.
    if (piece)
        AddTitle(object, painter.transform().map(shapes->Get(object).box).boundingRect());
}

void PlanPainter::DrawLabelledBox(const PlanObject& object)
{
    const PaintedObject& painted = shapes->Get(object);
    const QPolygonF& box = painted.box;
    painter.setPen(Pen(ObjectLine));
    SetFill(painted.colour.value_or(PieceFill));
    painter.drawPolygon(box);
    painter.setPen(Pen(ObjectLine, 1.0, Qt::DotLine));
    painter.drawLine(box[0], box[2]);
    painter.drawLine(box[1], box[3]);
    AddTitle(object, painter.transform().map(box).boundingRect());
}

void PlanPainter::AddTitle(const PlanObject& object, const QRectF& onDevice)
{
    // The element's name, when the box is big enough on the device to hold it.
    if (onDevice.width() < 30 || onDevice.height() < 14)
        return;
    QString title = QString::fromStdString(ElementTitle(object));
    // PlaceTitle leaves the text empty and it is filled in here. Recording the place at once is
    // what keeps later names off this one, so pieces drawn earlier get the first choice of place.
    if (auto placed = PlaceTitle(onDevice, title)) {
        // A pixel round it: the glyphs may reach a little past the font's height.
        taken.push_back(placed->place.adjusted(-1, -1, 1, 1));
        placed->text = std::move(title);
        titles.push_back(std::move(*placed));
    }
}

void PlanPainter::DrawAnnotation(const PlanObject& object)
{
    const PlanShape& shape = object.shape;
    if (shape.outline.empty())
        return;
    const auto& points = shape.outline;
    painter.setPen(Pen(AnnotationLine));
    painter.setBrush(Qt::NoBrush);
    if (KindName(object.Name()).find("标注") == std::string_view::npos || points.size() != 2) {
        painter.drawPolyline(Polygon(points));
        return;
    }
    // A dimension: its line offset from the measured points, extension lines, ticks, the length.
    const PlanPoint a = points[0], b = points[1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // The normal below divides by the length.
    if (length <= 0)
        return;
    const double offset = object.record.Number("dimoff");
    // Unit vector at right angles to the measured line. From (0, 0) to (100, 0) it is (0, -1), so
    // an offset of 20 puts the dimension line at y = -20, above the points on screen.
    const QPointF normal((b.y - a.y) / length, -(b.x - a.x) / length);
    const QPointF pa(a.x, a.y), pb(b.x, b.y);
    const QPointF da = pa + normal * offset, db = pb + normal * offset;
    painter.drawLine(pa, da);
    painter.drawLine(pb, db);
    painter.drawLine(da, db);
    const QTransform toDevice = painter.transform();
    const QPointF middle = toDevice.map((da + db) / 2);
    painter.save();
    painter.resetTransform();
    // The ticks are slanted strokes of fixed size in device pixels, the same whichever way the
    // line runs.
    for (const QPointF end : {toDevice.map(da), toDevice.map(db)})
        painter.drawLine(end + QPointF(-4, 4), end + QPointF(4, -4));
    painter.drawText(QRectF(middle - QPointF(60, 16), QSizeF(120, 14)), Qt::AlignCenter,
                     QString::number(std::lround(protocol::PlanUnitsToMm(length))));
    painter.restore();
}

void PlanPainter::DrawShadow(const PlanObject& object)
{
    if (DrawLayer(object.kind) < 2 || object.kind == PlanKind::Annotation)
        return;
    const PaintedObject& painted = shapes->Get(object);
    // A few pixels down and right, whatever the zoom.
    const double pixels = 3.0 / std::max(painter.transform().m11(), 1e-9);
    // Moving the painter shifts the box or path without copying it. The distance was divided by
    // the scale, so at 0.5 pixels per unit it is 6 units and still 3 pixels on the device.
    painter.save();
    painter.translate(pixels, pixels);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ShadowFill);
    if (object.shape.hasBox)
        painter.drawPolygon(painted.box);
    else
        painter.drawPath(painted.area);
    painter.restore();
}

void PlanPainter::DrawSelected(const PlanObject& object)
{
    const PlanShape& shape = object.shape;
    painter.setPen(Pen(SelectedLine, 2.0));
    painter.setBrush(Qt::NoBrush);
    if (shape.hasCircle)
        painter.drawEllipse(QPointF(shape.circleCentre.x, shape.circleCentre.y), shape.radius, shape.radius);
    else if (shape.hasBox)
        painter.drawPolygon(Polygon(shape.box.Corners()));
    if (shape.outline.empty())
        return;
    if (shape.open)
        painter.drawPolyline(Polygon(shape.outline));
    else
        painter.drawPolygon(Polygon(shape.outline));
}

std::optional<QRectF> PlanPainter::RoomLabelBox(const PlanObject& object) const
{
    if (object.shape.outline.empty())
        return std::nullopt;
    const PlanRect& b = object.shape.bounds;
    // A room too small on the device for its label keeps it to itself.
    const QRectF room = painter.transform().mapRect(QRectF(b.left, b.top, b.Width(), b.Height()));
    // Half the label's width is enough: a room 100 pixels wide still gets the box of 160, which
    // then reaches 30 pixels past it on either side.
    if (room.width() < LabelWidth / 2 || room.height() < LabelHeight)
        return std::nullopt;
    return QRectF(room.center() - QPointF(LabelWidth / 2, LabelHeight / 2), QSizeF(LabelWidth, LabelHeight));
}

void PlanPainter::DrawRoomLabel(const QRectF& box, const PlanObject& object)
{
    painter.save();
    painter.resetTransform();
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, shapes->Get(object).label);
    painter.restore();
}

std::optional<PlanPainter::Title> PlanPainter::PlaceTitle(const QRectF& box, const QString& text) const
{
    const auto clear = [this](const QRectF& place) {
        return std::none_of(taken.begin(), taken.end(), [&place](const QRectF& other) { return other.intersects(place); });
    };
    // Centred in the piece; else just below or above a name in the way while it stays in the
    // piece's box; else the same in a smaller type. A carpet, a table and a lamp over it all
    // share the room's middle.
    QFont font = painter.font();
    // A font set in pixels reports a point size of -1, so the size is read, and later scaled, in
    // whichever unit the font uses.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
    for (const double scale : TitleScales) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(size * scale);
        else
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * scale))));
        // Measured for the device being painted, since a printer's resolution gives other widths
        // than the screen's.
        const QFontMetricsF metrics(font, painter.device());
        QRectF place(QPointF(), QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        place.moveCenter(box.center());
        // A name wider than its piece would run over the plan around it.
        if (!box.contains(place))
            continue;
        if (clear(place))
            return Title{place, font, {}};
        for (const QRectF& other : taken) {
            if (!other.intersects(box))
                continue;
            // Tries just below and just above the name in the way, with a pixel between. If that
            // one spans 100 to 116 and this name is 16 high, the centres tried are 125 and 91. The
            // new place is checked against all taken ones again, as it may run into another.
            for (const double y : {other.bottom() + 1 + place.height() / 2, other.top() - 1 - place.height() / 2}) {
                QRectF moved = place;
                moved.moveCenter({place.center().x(), y});
                if (box.contains(moved) && clear(moved))
                    return Title{moved, font, {}};
            }
        }
    }
    return std::nullopt;
}

void PlanPainter::DrawWallLength(const PlanObject& object)
{
    const std::optional<PlanWall>& wall = shapes->Get(object).wall;
    if (!wall)
        return;
    const QPointF a = painter.transform().map(QPointF(wall->start.x, wall->start.y));
    const QPointF b = painter.transform().map(QPointF(wall->end.x, wall->end.y));
    const QPointF along = b - a;
    const double pixels = std::hypot(along.x(), along.y());
    // A wall too short on the device for its figure keeps it to itself.
    if (pixels < WallLabelMinPixels)
        return;
    // Beside the wall, on its side away from face 2 (outside a room drawn anticlockwise on screen),
    // clear of its thickness, and upright whichever way the wall runs.
    const double clearance = wall->thickness * painter.transform().m11() / 2 + 9;
    // Points up the screen for a wall drawn left to right and down for one drawn right to left, so
    // the direction of drawing decides the side. The clearance of half the thickness plus 9 leaves
    // a pixel between the wall and the 16-pixel-high text box.
    const QPointF normal(along.y() / pixels, -along.x() / pixels);
    double degrees = std::atan2(along.y(), along.x()) * 180 / 3.14159265358979323846;
    // Half a turn keeps the text from standing on its head: a wall running left has 180 degrees
    // and is written at 360. Exactly 90 stays and -90 becomes 90, so vertical walls read the same
    // way in both directions.
    if (degrees > 90 || degrees <= -90)
        degrees += 180;
    painter.save();
    painter.resetTransform();
    painter.translate((a + b) / 2 + normal * clearance);
    painter.rotate(degrees);
    painter.setPen(WallLabel);
    painter.drawText(QRectF(-pixels / 2, -8, pixels, 16), Qt::AlignCenter,
                     QString::number(std::lround(protocol::PlanUnitsToMm(wall->Length()))));
    painter.restore();
}

// Works without the shape cache, so unlike the other helpers it can be called outside Draw. It
// needs the plan's transform already set on the painter.
void PlanPainter::DrawPreview(const PlanPreview& preview)
{
    painter.save();
    painter.setPen(Pen(SelectedLine, 1.0, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const auto& line : preview.lines)
        painter.drawPolyline(Polygon(line));
    if (preview.band) {
        const PlanRect& r = *preview.band;
        painter.setBrush(QColor(0x30, 0x60, 0xd0, 40));
        painter.drawRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    }
    for (const PreviewLabel& label : preview.labels) {
        // Mapped before the transform is reset. The inner save and restore bring the plan's
        // transform back for the next label.
        const QPointF at = painter.transform().map(QPointF(label.at.x, label.at.y));
        painter.save();
        painter.resetTransform();
        const QString text = QString::fromStdString(label.text);
        // Above the segment's middle, on a pale ground so that the plan under it does not blur it.
        const double width = painter.fontMetrics().horizontalAdvance(text) + 10;
        // The box ends 6 pixels above the point, and the 10 pixels added to the text's width leave
        // 5 on either side.
        const QRectF box(at.x() - width / 2, at.y() - 26, width, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xff, 0xff, 0xe0, 230));
        painter.drawRect(box);
        painter.setPen(SelectedLine);
        painter.drawText(box, Qt::AlignCenter, text);
        painter.restore();
    }
    painter.restore();
}

}  // namespace planmovie
