// Reading objects for the painter once per change.
#include "planmovie/view/PlanShapeCache.h"

#include "planmovie/model/CeilingModules.h"
#include "planmovie/model/Colour.h"
#include "planmovie/model/PartRecord.h"
#include "planmovie/model/PlanPicking.h"
#include "planmovie/model/WallOpenings.h"
#include "planmovie/view/MaterialColour.h"
#include "platform/text/Numbers.h"
#include "protocol/PlanKeys.h"

#include <cctype>
#include <cmath>
#include <unordered_set>

namespace planmovie {

namespace {

// Turns each object's record and shape into a PaintedObject and hands the same one back until the
// object's stamp changes. Get decides whether Read must run, finding the entry by the object's
// position in the document's array where it can and by its id otherwise. Order renews the drawing
// order, drops departed objects and rebuilds that position table when the document's stamp has
// changed. Call Order before Get in a frame, so that the positions match the document.
QPolygonF ToPolygon(const std::vector<PlanPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const PlanPoint& p : points)
        polygon << QPointF(p.x, p.y);
    return polygon;
}

// Colours in records are Windows values; missing or malformed ones give nothing.
std::optional<QColor> FoundColour(const protocol::PlanRecord& record, std::string_view key)
{
    // Text that is no number and a negative number both count as no colour, which leaves the
    // choice to the painter.
    int value = 0;
    if (!platform::text::TryParseInt(record.Value(key), value) || value < 0)
        return std::nullopt;
    return QColor::fromRgb(RgbFromWindows(static_cast<std::uint32_t>(value)) & 0xffffff);
}

// The 3D side lays tiles into one picture per surface, in the program's "temp\pavork" folder.
bool IsLaidPicture(std::string_view path)
{
    // Slashes and case are folded first, so "C:/Temp/Pavork/1.bmp" matches. The separators in the
    // search text make whole folder names count: "\mytemp\pavork\" does not match. The cast to
    // unsigned char is needed because tolower is undefined for negative values, which non-ASCII
    // bytes can be.
    std::string folded(path);
    for (char& c : folded)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded.find("\\temp\\pavork\\") != std::string::npos;
}

// Takes the outline from `painted.outline`, so Read has to fill that before calling this. Holes
// are added even when the outline is open or missing.
void ReadArea(const PlanShape& shape, PaintedObject& painted)
{
    // With odd-even filling a point inside both the outline and a hole is enclosed twice and stays
    // unfilled, whichever way round the hole's points run.
    painted.area.setFillRule(Qt::OddEvenFill);
    // The outline is closed: a stroked subpath would otherwise miss its last edge.
    const bool closed = !shape.outline.empty() && !shape.open;
    if (closed) {
        painted.area.addPolygon(painted.outline);
        painted.area.closeSubpath();
    }
    for (const auto& hole : shape.holes) {
        painted.area.addPolygon(ToPolygon(hole));
        painted.area.closeSubpath();
    }
    painted.plainArea = closed && shape.holes.empty();
}

QString RoomLabel(const PlanObject& object)
{
    std::string name = object.record.FreeText("rname");
    if (name.empty())
        name = protocol::DecodeFreeText(object.PlanName());
    // The sign of the stored area is dropped: -50000 gives 50000 * 0.0004 = 20.00 square metres.
    const double squareMetres = std::fabs(object.record.Number("area")) * 0.0004;
    return QString::fromStdString(name) + "\n" + QString::number(squareMetres, 'f', 2) + "㎡";
}

PaintedObject Read(const PlanObject& object)
{
    const protocol::PlanRecord& record = object.record;
    const PlanShape& shape = object.shape;
    PaintedObject painted;
    painted.stamp = object.stamp;
    painted.outline = ToPolygon(shape.outline);
    ReadArea(shape, painted);
    if (shape.hasBox)
        painted.box = ToPolygon(shape.box.Corners());
    painted.colour = FoundColour(record, "col");
    // A floor given a plain colour in 3D shows it, as the 3D side puts it over `col`.
    if (object.kind == PlanKind::Room)
        if (const auto colour = PlainMaterialColour(record.Value("material3d")))
            painted.colour = colour;
    painted.wallColour = FoundColour(record, "wbmpc");
    painted.lineType = std::string(record.Value("type"));
    painted.thick = record.Number(protocol::keys::Thick);
    painted.arrow = record.Value("arrow") == "1";
    painted.module = IsModule(object);
    painted.column = KindName(object.Name()).find("柱") != std::string_view::npos;
    painted.bitmap = std::string(record.Value("bitmap"));
    painted.laid = IsLaidPicture(painted.bitmap);
    // Only a size above zero replaces the default of 600 mm, so neither side of a tile can become
    // zero or negative.
    if (record.Number("bmpw") > 0)
        painted.tileWidth = record.Number("bmpw");
    if (record.Number("bmpl") > 0)
        painted.tileLength = record.Number("bmpl");
    // An infinite or undefined angle would spoil any transform built from it, so the default of 0
    // stays.
    if (const double angle = record.Number("bmpa"); std::isfinite(angle))
        painted.pictureAngle = angle;
    // Text, picture, block and opening are read only for shapes with a box; the others keep the
    // empty defaults.
    if (shape.hasBox) {
        // A picture: the underlay or a picture block by its `bitmap`, a PNG block by its file.
        const std::string_view kind = KindName(object.Name());
        painted.text = kind == "文字";
        // The first match wins: a kind starting with 充填矩形 uses `bitmap`, and a PNG图块 prefers
        // `pngfile` to `file`. Any other kind gets an empty picture name.
        painted.picture = std::string(record.Has("bitmap") && kind.starts_with("充填矩形") ? record.Value("bitmap")
                                      : kind == "PNG图块" && record.Has("pngfile")        ? record.Value("pngfile")
                                      : kind == "PNG图块"                                  ? record.Value("file")
                                                                                           : std::string_view());
        painted.blockLines = ReadBlockData(record.Value("data"));
        // Both are needed: block data that could be read and a file that names a model. A model
        // file without plan lines does not make a furniture piece.
        painted.blockPiece = painted.blockLines && NamesModelFile(record.Value("file"));
        painted.opening = IsOpening(object);
    }
    // A wall that cannot be read, or one with an arc, leaves `wall` empty.
    if (object.kind == PlanKind::FreeWall)
        if (auto wall = ReadWall(object); wall && !wall->Arc())
            painted.wall = std::move(wall);
    if (object.kind == PlanKind::Room)
        painted.label = RoomLabel(object);
    return painted;
}

}  // namespace

// The reference stays good while the map grows, because its nodes do not move. It ends when Order
// trims the entry, and a later read overwrites the object in place.
const PaintedObject& PlanShapeCache::Get(const PlanObject& object)
{
    // The address alone tells whether the object lies in the array last seen by Order; a copy held
    // elsewhere falls outside it and is looked up by id.
    const bool listed = indexed && &object >= indexed && &object < indexed + byIndex.size();
    PaintedObject& painted = listed ? *byIndex[static_cast<std::size_t>(&object - indexed)] : objects[object.id];
    // A new entry has stamp 0, so an object with any other stamp is read at first sight. An object
    // whose own stamp is 0 cannot be told from a new entry and is read on every call.
    if (painted.stamp != object.stamp || object.stamp == 0)
        painted = Read(object);
    return painted;
}

const std::vector<std::size_t>& PlanShapeCache::Order(const PlanDocument& document)
{
    if (orderStamp != document.Stamp()) {
        order = DrawingOrder(document);
        orderStamp = document.Stamp();
        // Trimming comes before the table is rebuilt, since it may erase entries the old pointers
        // lead to.
        Trim(document);
        const auto& listed = document.Objects();
        indexed = listed.data();
        byIndex.resize(listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
            byIndex[i] = &objects[listed[i].id];
    }
    return order;
}

void PlanShapeCache::Trim(const PlanDocument& document)
{
    // Nothing is dropped until the map exceeds twice the object count: with 100 objects, the 201st
    // entry starts a clean-up. Until then an object that comes back finds its old entry, and the
    // stamp decides whether that still holds.
    if (objects.size() <= 2 * document.Objects().size())
        return;
    std::unordered_set<ObjectId> held;
    for (const PlanObject& object : document.Objects())
        held.insert(object.id);
    std::erase_if(objects, [&](const auto& entry) { return !held.contains(entry.first); });
}

}  // namespace planmovie
