// The objects a user draws and the design file keeps: an outline the pointer hits, and one
// record layout: type name, name, the shape's own items, then the material where it has one.
#pragma once

#include "paving/model/TObjectWD.h"

#include <QPainterPath>

#include <initializer_list>

namespace paving {

class Shape : public TObjectWD {
public:
    using TObjectWD::TObjectWD;

    QPainterPath Path;  // the outline: filled, stroked and hit

    // Rebuilds Path from the shape's own items (a text's from Bounds: UpdateBounds first).
    virtual void BuildPath() = 0;

    [[nodiscard]] bool HitTest(int x, int y) const final;
    // The area the shape lays its material on, square canvas pixels.
    [[nodiscard]] virtual double CoveredArea() const;
    void Save(RecordWriter& record) const final;
    // Bounds, then Path, follow from what was read.
    [[nodiscard]] bool Load(RecordReader& record) final;

protected:
    // The record items between the name and the material; Load answers false for items cut
    // short or of the wrong form.
    virtual void SaveGeometry(RecordWriter& record) const = 0;
    [[nodiscard]] virtual bool LoadGeometry(RecordReader& record) = 0;
    // A text carries no material items.
    [[nodiscard]] virtual bool LaysMaterial() const { return true; }
};

// The area a path fills by the even-odd rule, square canvas pixels: a ring's hole is left out,
// curves are taken as the polygons they are drawn with.
[[nodiscard]] double FilledArea(const QPainterPath& path);

// A point item of a record (PointToText); nothing when it is cut short or of the wrong form.
[[nodiscard]] std::optional<QPoint> ReadPoint(RecordReader& record);
// Point items in order; false at the first that does not read.
[[nodiscard]] bool ReadPoints(RecordReader& record, std::initializer_list<QPoint*> points);
void WritePoints(RecordWriter& record, std::initializer_list<QPoint> points);

}  // namespace paving
