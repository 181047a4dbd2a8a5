// The image tool's eight handles as plain points: where they sit on a rectangle and how a drag
// moves them in perspective mode, in free rotation and on a selection. A handle is held by its
// top-left corner in image-area coordinates; indices 0 … 7 are node1 … node8 (four corners
// clockwise from the top-left, then the middles of the top, bottom, left and right edges).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

namespace designer::imagetools {

inline constexpr int HandleSide = 12;
using Handles = std::array<QPoint, 8>;

[[nodiscard]] inline QPoint HandleCentre(QPoint handle) { return handle + QPoint(HandleSide / 2, HandleSide / 2); }

// Corners centred on the rectangle's corners; each middle at the truncated mean of its edge's
// two corner handles.
[[nodiscard]] Handles HandlesOnCorners(const QRect& rect);
// Every handle centred on its point, the middles on the truncated means of the corners.
[[nodiscard]] Handles HandlesOnSelection(const QRect& rect);

// A perspective drag: the handle's top-left corner goes to the cursor (offset is the cursor
// inside it); with Shift the top and bottom middles move only vertically and the side middles
// only horizontally. A moved middle carries its edge along, keeping its slant and length.
void DragPerspective(Handles& handles, int index, QPoint offset, bool shift);

// Free rotation about node1 by dragging node2, node3 or node4 (index 1 … 3): the angle, in
// radians, of a picture of the given size.
[[nodiscard]] float RotationAngle(int index, QPoint fromNode1, QSize picture);
// The corner handles of the turned picture, its size in picture pixels around node1.
void PlaceRotatedCorners(Handles& handles, QSize picture, float angle);
// The saved picture turned about its origin, drawn on white at its own size.
[[nodiscard]] QImage RotatePreview(const QImage& saved, float angle);

// A selection drag: the middles keep to their axis; returns the selection with the dragged
// handle's centre as its matching coordinates.
[[nodiscard]] QRect DragSelection(const Handles& handles, int index, QPoint offset, const QRect& selection);

// The tool's rounding: floor below a fraction of 0.5, else ceiling, in single precision.
[[nodiscard]] int RoundHalfUp(float value);

}  // namespace designer::imagetools
