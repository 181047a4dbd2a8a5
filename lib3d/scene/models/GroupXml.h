// Group files (".grp"): a node group's models by file name, with their sizes and their
// placements relative to the first one, so the group can be rebuilt from the model files that
// lie beside it, also in another scene.
#pragma once

#include "lib3d/scene/SceneCoordinates.h"

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

struct GroupObjectRecord {
    std::string id;         // the node's identity
    std::string name;       // its part name
    std::string pid3D;      // "PartsID"
    std::string modelfile;  // file name with extension, beside the group file
    double width = 0.0;     // mm
    double length = 0.0;
    double height = 0.0;
    Vec3d position;         // plan mm, relative to the group's position
    Vec3d rotation;         // degrees, relative to the first model
};

struct GroupFileRecord {
    std::string groupname;
    std::string info;
    Vec3d position;  // plan mm of the first model
    std::int32_t mainobj = 0;
    std::vector<GroupObjectRecord> objects;
};

// Appends "\r\n\t" and one `object` element with the record's nine attributes to `parent`.
void WriteGroupObjectElement(pugi::xml_node parent, const GroupObjectRecord& object);

// `WriteGroupXml`: the record as a group file at the path (a system path text). False when the
// file cannot be written.
[[nodiscard]] bool WriteGroupXml(const GroupFileRecord& record, std::string_view path);

// `ReadGroupXml`: name, info, main object and the objects appended to the record. False, the
// record unchanged, when the file does not load or has no `group` element. The group's own
// position is not read.
[[nodiscard]] bool ReadGroupXml(GroupFileRecord& record, std::string_view path);

}  // namespace lib3d
