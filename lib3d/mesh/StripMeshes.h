// Bands between rows of points: vertical strips along a polyline, strips between a row and its
// shifted copy or a second row, and the end caps of a band. Points are in scene units, y up.
//
// Every piece has one flat normal, that of the plane through the corners of its first triangle;
// the flip argument turns the winding and with it the normal. Where the input is too short for
// a piece (fewer than two points, a second row shorter than the first) or the texture rectangle
// is flat, the piece comes back as an empty buffer (no vertices).
#pragma once

#include "lib3d/records/ListParsers.h"
#include "quvavr/IrrPtr.h"

#include <IAnimatedMesh.h>
#include <IMeshBuffer.h>

namespace lib3d {

// The strip from the points up to the points raised by `height`: two triangles per pair of
// neighbouring points, u alternating 0 and 1 along the points, v 0 below and 1 above. Open:
// repeat the first point at the end for a ring. Grey vertices.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildPolygonMesh(const PointList& points, float height,
                                                                       bool flip);

// As BuildPolygonMesh, up to the points moved by (dx, dy, dz).
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildPolygonMeshAlt(const PointList& points, float dx,
                                                                          float dy, float dz, bool flip);

// The band between two rows of equal length in one animated mesh; `closed` also joins the last
// points to the first. White vertices, u alternating along the rows, v 0 on A and 1 on B.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildSweepMesh(const PointList& a, const PointList& b,
                                                                       bool closed, bool flip);

// The band between row A and the first |A| points of row B, both raised by `height`, textured
// by their x-z rectangle (PointsBoundsXZ). Where the rows share their first or last point
// (exactly) that end is one triangle. White vertices.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildBandMesh(const PointList& a, const PointList& b,
                                                                    float height, bool flip);

// The buffer of BuildBandMesh in one animated mesh.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IAnimatedMesh> BuildMeshFromTwoOutlines(const PointList& a,
                                                                                 const PointList& b, float height,
                                                                                 bool flip);

// Two quads of the given height closing the ends of the band between A and B, both wound the
// same way (so for a band whose ends face apart one cap faces inward). White vertices.
[[nodiscard]] quvavr::IrrPtr<irr::scene::IMeshBuffer> BuildBandEndCaps(const PointList& a, const PointList& b,
                                                                       float height);

}  // namespace lib3d
