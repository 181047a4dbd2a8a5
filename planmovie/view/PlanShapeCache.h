// What the painter reads from each object's record, kept by the object's stamp: a redraw after a
// pan, a zoom or an edit of a few objects reads again only the objects that changed.
#pragma once

#include "planmovie/model/PlanDocument.h"
#include "planmovie/model/PlanWall.h"

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace planmovie {

// An object as drawn, in plan units. Record colours are empty where the record has none or a
// malformed one; the painter puts each kind's own colour in their place.
struct PaintedObject {
    std::uint64_t stamp = 0;
    QPolygonF outline;                // the shape's outline, open or closed; empty when none
    QPainterPath area;                // closed outlines and holes, odd-even
    bool plainArea = false;           // the area is its one outline: drawn as a polygon, as fast as Qt goes
    QPolygonF box;                    // the corners, when the shape has a box
    std::optional<QColor> colour;     // "col", or a floor's plain colour from 3D
    std::optional<QColor> wallColour;  // "wbmpc"
    std::string lineType;             // polylines' "type"
    double thick = 0;                 // pipes' width in plan units
    bool arrow = false;               // the line ends in an arrow head
    bool module = false;              // an integrated-ceiling module
    bool column = false;
    std::string bitmap;               // the floor picture
    double tileWidth = 600, tileLength = 600;  // its tile size in mm
    double pictureAngle = 0;          // its turn in degrees ("bmpa")
    bool laid = false;                // the picture is a laying made in 3D: it covers the area's box
    bool text = false;                // a text box
    std::string picture;              // a picture box's file
    std::optional<std::vector<std::vector<PlanPoint>>> blockLines;  // a block's drawing
    bool blockPiece = false;          // the block draws a piece of furniture: its model's plan shape
    bool opening = false;             // a door, window or opening in a wall
    std::optional<PlanWall> wall;     // a straight free wall, for its length
    QString label;                    // a room's name and area in square metres
};

class PlanShapeCache {
public:
    // The object as drawn; read again when its stamp changed.
    [[nodiscard]] const PaintedObject& Get(const PlanObject& object);
    // The indices of the document's objects in drawing order (see DrawingOrder), kept by the
    // document's stamp.
    [[nodiscard]] const std::vector<std::size_t>& Order(const PlanDocument& document);
    // The rooms' label boxes on the device in the frame being drawn, by the room's index in the
    // document; kept here for its capacity.
    [[nodiscard]] std::vector<std::pair<std::size_t, QRectF>>& RoomLabels() { return roomLabels; }

private:
    // Drops the objects the document no longer holds once the cache has grown past twice its size.
    void Trim(const PlanDocument& document);

    std::unordered_map<ObjectId, PaintedObject> objects;
    std::uint64_t orderStamp = 0;
    std::vector<std::size_t> order;
    // The entries of the document's objects by their index, renewed with the order: a frame
    // finds each object's entry without hashing its id. Map nodes do not move, so these stay.
    const PlanObject* indexed = nullptr;
    std::vector<PaintedObject*> byIndex;
    std::vector<std::pair<std::size_t, QRectF>> roomLabels;
};

}  // namespace planmovie
