// A loft object: a flat cross-section (a cornice, casing or trim profile read from a section
// file) swept along a 3D path. The record, its point paths and texts, the section's areas and
// cap triangles, and the placing of the section at a path vertex with its mitre at a corner.
// The two mesh builders are in LoftMeshes.cpp. Lengths of paths and sizes are scene units.
#pragma once

#include "quvavr/IrrPtr.h"
#include "quvavr/SMaterial.h"

#include <IAnimatedMesh.h>
#include <plane3d.h>
#include <vector3d.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

struct LoftPointPath {
    std::uint8_t Closed = 0;  // 1: the last point joins the first
    std::vector<irr::core::vector3df> Points;
    std::int32_t SectionVersion = 0;  // the section file's version (section paths only)
};

// Adds (dx, dy, dz) to every point.
void TranslatePointPath(LoftPointPath& path, float dx, float dy, float dz);

// "PlineData=" + the points "x,y,z" ("%g") joined by ";" + "&Closed=1" or "&Closed=0".
[[nodiscard]] std::string PointPathToText(const LoftPointPath& path);

// Reads "PlineData" and "Closed" (exactly "1" closes). False, the path unchanged, when the text
// has no PlineData value.
[[nodiscard]] bool PointPathFromText(LoftPointPath& path, std::string_view text);

// "x,y,z" by the C atof rule; fewer than two pieces give (0, 0, 0), two pieces z = 0.
[[nodiscard]] irr::core::vector3df ParsePointText(std::string_view text);

// The smallest (largest) x and y of the points, z 0; (0, 0, 0) for an empty path.
[[nodiscard]] irr::core::vector3df PointPathMinCorner(const LoftPointPath& path);
[[nodiscard]] irr::core::vector3df PointPathMaxCorner(const LoftPointPath& path);

// Signed trapezoid area of the triangle in the coordinate plane its normal is closest to.
[[nodiscard]] float ProjectedPolygonArea(const irr::core::vector3df& p0, const irr::core::vector3df& p1,
                                         const irr::core::vector3df& p2);

// A built loft: the mesh (the caller owns it) and the system's material record of each of its
// buffers, in buffer order, for the node that shows it.
struct LoftMesh {
    quvavr::IrrPtr<irr::scene::IAnimatedMesh> mesh;
    std::vector<quvavr::SMaterial> materials;
};

class CLoftObject {
public:
    LoftPointPath PathPoints;     // the sweep path; its Closed flag closes the sweep
    LoftPointPath SectionPoints;  // the section outline as read: x, y in the file's units, z 0
    float SectWidth = 1.0f;       // size the section is scaled to (absolute values used)
    float SectHeight = 1.0f;
    irr::core::vector3df PathNormal{0.0f, -1.0f, 0.0f};  // recomputed by the builders
    // Across the path (Xside) and along PathNormal (Yside): 1 the section's smallest coordinate
    // on the path, extending to the positive side; -1 mirrored; 0 centred; other values as 1.
    std::int32_t Xside = 1;
    std::int32_t Yside = 1;
    float Offset = 0.0f;  // added to the across-path coordinate of every profile point
    float PathArea = 0.0f;
    float SectionArea = 0.0f;
    LoftPointPath ProfilePoints;  // the placed profile in the section plane, filled by the builders

    // `LoftText`: the path's text, then "&SectWidth=", "&SectHeight=" ("%g"), "&Xside=",
    // "&Yside=" ("%d") and "&Offset=" ("%g").
    [[nodiscard]] std::string ToText() const;
    // Reads a LoftText: false, nothing changed, without a PlineData value; empty values of the
    // other keys leave their fields as they are.
    [[nodiscard]] bool FromText(std::string_view text);
    // Fills SectionPoints from the shape of a section file; a negative file version mirrors y,
    // version -2 mirrors x as well. False, the section unchanged, when the shape cannot be read.
    [[nodiscard]] bool LoadSectionFile(std::string_view path);

    // The path's area in the plane of its first three points (0 below three points); kept in
    // PathArea.
    float ComputePathArea();
    // The section outline's trapezoid area in (x, y), negative for a counter-clockwise outline;
    // kept in SectionArea.
    float ComputeSectionArea();
    // Cap triangles as index triples into SectionPoints; returns the number of indices, 0 (the
    // list unchanged) when the section cannot be triangulated.
    int TriangulateSection(std::vector<int>& indices) const;

    // ProfilePoints set up in the frame of path vertex i: across the path, along PathNormal and
    // along the direction of travel. The last vertex of an open path takes the frame of the
    // segment before it.
    [[nodiscard]] LoftPointPath PlaceSection(std::size_t i) const;
    // The plane through vertex i that bisects its corner; a void plane (normal 0) where the path
    // runs straight on.
    [[nodiscard]] irr::core::plane3df MiterPlane(std::size_t i) const;
    // PlaceSection(i) moved along the outgoing segment onto the corner's mitre plane; the ends of
    // an open path stay square.
    [[nodiscard]] LoftPointPath MiteredSection(std::size_t i) const;

    // One buffer per path segment between mitred sections, creases split, texture once along
    // each segment, flat caps on an open path. A path of fewer than two points gives an empty
    // mesh. A negative SectWidth turns Xside over, in the object too.
    [[nodiscard]] LoftMesh BuildMesh();
    // One buffer with shared sections and smoothed normals, the profile closed into a ring, the
    // texture running along the path length; no caps.
    [[nodiscard]] LoftMesh BuildContinuousMesh();

private:
    struct SectionBox;
    [[nodiscard]] SectionBox PrepareProfile(bool continuous);
};

}  // namespace lib3d
