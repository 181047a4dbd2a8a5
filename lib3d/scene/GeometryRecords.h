// Geometry of the built walls and surfaces, kept for the scene writers, the reports and the
// pickers, and the faces that carry a laid-material result. The scene document holds the lists;
// they are emptied when the scene is cleared.
#pragma once

#include "lib3d/scene/geometry/Polygon2d.h"
#include "quvavr/IrrPtr.h"

#include <ISceneNode.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace lib3d {

// One opening of a wall, as the wall builder reads it from the wall's hole list.
struct WallHoleGeometry {
    double centre = 0.0;  // along the wall, scene units
    double bottom = 0.0;  // above the wall's foot
    double width = 0.0;
    double height = 0.0;
    Outline2d outline;    // in the wall's plane: x along the wall from its centre, y up
};

struct WallHole {
    int tag = 0;
    WallHoleGeometry geometry;
    std::string qv2dName;  // the plan object that makes the opening
};

// Counts and a copy of the indices of a node's first mesh buffer when its record was made.
struct BufferSnapshot {
    std::int32_t vertexCount = 0;
    std::int32_t indexCount = 0;
    std::vector<std::uint32_t> indices;
};

struct WallGeometryRecord {
    quvavr::IrrPtr<irr::scene::ISceneNode> node;  // the wall (kind 3); held while listed
    double length = 0.0;                          // scene units
    double height = 0.0;
    int side = 1;                                 // the side of the wall described ("&side=")
    BufferSnapshot buffer;
    std::vector<WallHole> openings;               // empty when the wall has none
    std::string openingText;                      // the hole list they were read from ("&holestr=")
    quvavr::IrrPtr<irr::scene::ISceneNode> skirtingNode;
};

struct SurfaceGeometryRecord {
    quvavr::IrrPtr<irr::scene::ISceneNode> node;
    BufferSnapshot buffer;
    std::string outlineText;  // "bounder": plan-drawing units, ParsePlanPoints form
    std::string roomName;     // "rname": floors only
};

// The records of the built walls; a node has at most one. Records keep their addresses.
class WallGeometryRecordList {
public:
    // A new record for a wall node, filled from its first mesh buffer (the caller sets length,
    // height, side, openings and text). Null when the node is not a wall (kind 3) or has one.
    WallGeometryRecord* AddWallRecord(irr::scene::ISceneNode* node);
    // Index of the node's record, -1 when it has none.
    [[nodiscard]] int IndexOfWallRecord(const irr::scene::ISceneNode* node) const;
    void ClearWallRecords()
    {
        records.clear();
        indexOf.clear();
    }

    [[nodiscard]] std::size_t size() const { return records.size(); }
    [[nodiscard]] WallGeometryRecord& operator[](std::size_t index) const { return *records[index]; }

private:
    std::vector<std::unique_ptr<WallGeometryRecord>> records;
    std::unordered_map<const irr::scene::ISceneNode*, int> indexOf;  // beside `records`, for large flats
};

class SurfaceGeometryRecordList {
public:
    // As for walls, for any node; null when the node has a record already.
    SurfaceGeometryRecord* AddSurfaceRecord(irr::scene::ISceneNode* node);
    [[nodiscard]] int IndexOfSurfaceRecord(const irr::scene::ISceneNode* node) const;
    void ClearSurfaceRecords()
    {
        records.clear();
        indexOf.clear();
    }

    [[nodiscard]] std::size_t size() const { return records.size(); }
    [[nodiscard]] SurfaceGeometryRecord& operator[](std::size_t index) const { return *records[index]; }

private:
    std::vector<std::unique_ptr<SurfaceGeometryRecord>> records;
    std::unordered_map<const irr::scene::ISceneNode*, int> indexOf;
};

// A face whose laid material came from the material-laying editor: the editor's design file
// for that face.
struct FaceMaterialEntry {
    quvavr::IrrPtr<irr::scene::ISceneNode> node;
    std::string designFile;
    int slot = 0;
    // The catalogue products laid on the face: product records, each with its laid `area`
    // (square metres), nested with "," and "!" escaped (protocol::NestRecord) and joined by ",";
    // empty for a picture without products. Saved with the scene and kept through the scene's
    // rebuilds from the plan (LaidProductRecords).
    std::string laidProducts;
};

struct FaceMaterialEntries {
    std::vector<FaceMaterialEntry> entries;

    // Index of the entry of that node and material slot, -1 when there is none.
    [[nodiscard]] int FindNodeKeyEntry(const irr::scene::ISceneNode* node, int slot) const;
};

// The faces the laying editor put products on, by node, in the table's order: found once, as a
// search of the table for each node of a big design would cost nodes times laid faces.
using LaidFaces = std::unordered_map<const irr::scene::ISceneNode*, std::vector<const FaceMaterialEntry*>>;
[[nodiscard]] LaidFaces LaidFacesByNode(const FaceMaterialEntries& table);
// The node's faces with laid products, in the table's order; none when it has none.
[[nodiscard]] std::span<const FaceMaterialEntry* const> LaidFacesOf(const LaidFaces& faces,
                                                                   const irr::scene::ISceneNode* node);

}  // namespace lib3d
