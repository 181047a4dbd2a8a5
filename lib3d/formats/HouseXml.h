// The house file of the 2D plan: read into the house records (`LoadHouseObjects`), and the same
// loaded document updated from them and saved (`SaveHouseObjects`). The document of the last
// successful load is kept so that the 3D changes go back into the house as it was read.
#pragma once

#include "lib3d/scene/HouseModel.h"
#include "platform/xml/Document.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace lib3d {

struct HouseFile {
    HouseModel model;
    std::unique_ptr<platform::xml::Document> document;  // of the last successful load
};

// `LoadHouseObjects`: 1 when the file was read: the records are replaced by its houses, openings
// linked to their walls, and the document kept. 0 with the message "文件加载失败:" + DisplayPath(path) (a
// file that cannot be read or parsed, or without a root) or "没找到objects", records and
// document unchanged.
[[nodiscard]] int LoadHouseObjects(HouseFile& house, std::string_view path);

// `ReadHouseObjects`: appends the objects of one house element to the records.
void ReadHouseObjects(pugi::xml_node houseElement, HouseModel& model);

// `LinkOpeningsToWalls`: each door, window and balcony with a hole and a wall id appends its
// entry to the opening text of that wall (doors first, then windows, then balconies); a door
// takes the wall's thickness as its length.
void LinkOpeningsToWalls(HouseModel& model);

// `BuildOpeningHoleText`: "holeobj=id,width=..,height=..,xpos=0,ypos=0,zpos=..,inx=..,outx=.."
// in whole mm; "" for a wall with fewer than two faces (no face to measure along).
[[nodiscard]] std::string BuildOpeningHoleText(const HouseOpeningHole& hole, const HouseWall& wall);

// `SaveHouseObjects`: the kept document updated from the records (data texts, models moved or
// added in 3D, objects deleted in 3D removed) and saved to `path` in its own encoding. False
// without a loaded document with an "objects" element, or when the file cannot be written.
// A model made in 3D is appended once: a second save finds its object already there.
[[nodiscard]] bool SaveHouseObjects(HouseFile& house, std::string_view path);

}  // namespace lib3d
