// The house a 2D plan hands over as a house file, held as plain records while it is read, built
// into the scene and written back: floors, walls with their faces, models, doors, windows and
// balconies. Lengths in mm, plan x and y on the floor, z and `elev` above it, angles in radians.
// Records name their scene node by its handle, never by a pointer.
#pragma once

#include "lib3d/scene/ObjectPlacement.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "lib3d/scene/ShapeXml.h"
#include "quvavr/Handles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

using quvavr::NodeHandle;

// Placement fields as the house uses them: Id, ObjectName, ClassName ("wall", "floor", "model",
// "door", "window", "balcony"); SizeX width, SizeY length, SizeZ height, SpareValue elev,
// RotationZ the angle in radians, Position x, y in the plan and z (= elev for objects).
[[nodiscard]] ObjectPlacement MakeHousePlacement(std::string_view className);

struct HousePolyline {
    std::int32_t kind = 0;
    std::vector<Vec3d> points;
};

// A skirting board or waist line along one wall face; height and elev mean something only
// when isExist is set.
struct HouseLineTrim {
    std::int32_t isExist = 0;
    double height = 0.0;
    double elev = 0.0;
};

struct HouseWallLine {
    std::int32_t type = 0;
    std::int32_t lineindex = 0;  // 1-based, as written in the file
    std::int32_t visible = 1;
    HousePolyline curve;         // start and end of the face
    HouseLineTrim skirtboard;
    HouseLineTrim waistline;
    NodeHandle node;             // the face node once built
    std::string data3D;          // decoded; "smaterial=" + the face's material summary
};

struct HouseWall {
    ObjectPlacement placement = MakeHousePlacement("wall");  // angle: direction of the axis
    double thickness = 0.0;
    HousePolyline axis;                                      // start and end point
    std::int32_t sharewall = 1;
    std::int32_t linewidth = 1;
    RgbColour linecolor;
    RgbColour fillcolor;
    OutlineShape shape;
    std::vector<HouseWallLine> lines;
    std::string openings;  // "holeobj=...;holeobj=..." of the openings in the wall
    std::int32_t wallLight = 128;
};

struct HouseMaterialInfo {
    RgbColour color;
    double width = 0.0;   // one texture repeat, mm
    double length = 0.0;
    std::string pid3d;    // picture "\product\maps\" + pid3d + ".jpg"
};

struct HouseFloor {
    ObjectPlacement placement = MakeHousePlacement("floor");  // height: the house's storey height
    OutlineShape outline;
    std::vector<OutlineShape> holes;
    double thickness = 1.0;
    HouseMaterialInfo material;
    std::string assowall;
    NodeHandle node;
    std::string data3D;
};

struct HouseModelItem {
    ObjectPlacement placement = MakeHousePlacement("model");
    std::string pid3D;  // model "\product\models\" + pid3D + ".c3d"
    NodeHandle node;
    std::string data3D;
};

// The opening a door, window or balcony cuts into its wall: centre and the two edges on the
// wall's first and second face, in the plan.
struct HouseOpeningHole {
    std::int32_t exists = 0;
    Vec3d center;
    Vec3d start1;
    Vec3d end1;
    Vec3d start2;
    Vec3d end2;
    Vec3d size;  // width, height, elev
    std::string ownerId;
};

struct HouseWindowSill {
    std::int32_t has = 0;
    double thickness = 10.0;
};

// A door, window or balcony. Balconies have no offset, mirror or opening angle; only windows
// have a sill.
struct HouseOpeningItem {
    ObjectPlacement placement;
    std::int32_t type = 1;
    double offset = 0.0;
    std::int32_t offsettype = 0;
    double openangle = 0.0;
    std::int32_t mirror = 0;
    std::string assowallID;
    HouseWindowSill sill;
    HouseOpeningHole hole;
    std::string pid3D;  // model "\product\buildings\" + pid3D + ".c3d"
    NodeHandle node;
    std::string data3D;
};

// A record of the class "door", "window" (type 2) or "balcony".
[[nodiscard]] HouseOpeningItem MakeHouseOpening(std::string_view className);

struct HouseModel {
    std::vector<HouseFloor> floors;
    std::vector<HouseWall> walls;
    std::vector<HouseModelItem> models;
    std::vector<HouseOpeningItem> doors;
    std::vector<HouseOpeningItem> windows;
    std::vector<HouseOpeningItem> balconies;
    std::int32_t wallLight = 128;  // the file's m_walllight once one gave it

    // The list of "door", "window" or "balcony"; null for another word.
    [[nodiscard]] std::vector<HouseOpeningItem>* Openings(std::string_view className);
    [[nodiscard]] const std::vector<HouseOpeningItem>* Openings(std::string_view className) const;
};

// Index of the first wall with that id (exact comparison), -1 when none.
[[nodiscard]] int FindWallById(const HouseModel& house, std::string_view id);
// Index in the list of the class word (lower case) of the first record with that id; -1 when
// none or for another word.
[[nodiscard]] int FindHouseObjectIndex(const HouseModel& house, std::string_view className, std::string_view id);
// Index in the list of "floor", "model", "door", "window" or "balcony" of the first record
// holding the node; -1 otherwise (walls hold nodes only in their lines).
[[nodiscard]] int FindHouseObjectByNode(const HouseModel& house, std::string_view className, NodeHandle node);
// Erases the model, door, window or balcony record holding the node (the node leaves the scene).
void EraseHouseRecordOfNode(HouseModel& house, NodeHandle node);

// The decimal text of a node handle (signed 32-bit), the id of a model made in 3D.
[[nodiscard]] std::string NodeHandleText(NodeHandle node);

// One texture of a described scene node.
struct SceneModelTexture {
    std::int32_t materialIndex = 0;
    std::string textureFile;  // the name the texture was loaded under
    std::string PartsID;
    std::string MD5;          // lower-case hex of the file, empty when unreadable
};

// A scene node described for the scene material file: Id is its index in the node list.
struct SceneModelRecord {
    ObjectPlacement placement = MakeHousePlacement("model");
    std::int32_t materialCount = 1;
    std::string materialSummary;
    std::vector<SceneModelTexture> textures;
    NodeHandle node;
};

using SceneModelRecordList = std::vector<SceneModelRecord>;

}  // namespace lib3d
