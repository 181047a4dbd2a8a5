// Lookups in the node and light records saved when the host last left the 3D view
// (LastNodeRecords, LastLightRecords): they give rebuilt walls, floors and lights back their
// materials and lights. Every lookup compares texts exactly, scans in list order and returns
// the first matching record, or "" when none matches.
#pragma once

#include "lib3d/records/RecordText.h"

#include <string>
#include <string_view>

namespace lib3d {

// "qv2dname" equals the name; "" at once for an empty name.
[[nodiscard]] std::string FindNodeRecordBy2dName(const TextList& nodeRecords, std::string_view name);

// "qv2dname" equals the name and "side" is non-empty with that integer value; "" at once for an
// empty name.
[[nodiscard]] std::string FindNodeRecordBy2dNameAndSide(const TextList& nodeRecords, std::string_view name,
                                                        int side);

// "NodeID" non-empty with that integer value; "" for id 0, which names no node.
[[nodiscard]] std::string FindNodeRecordById(const TextList& nodeRecords, int id);

// "qv2dname" equals the name and `part` first occurs in "boolname" after its first character.
[[nodiscard]] std::string FindNodeRecordByBoolName(const TextList& nodeRecords, std::string_view name,
                                                   std::string_view part);

// "qv2dname" equals the name; "" at once for an empty name.
[[nodiscard]] std::string FindLightRecordBy2dName(const TextList& lightRecords, std::string_view name);

// The light's "parent" is the index of a node record (0 <= p < count) whose "qv2dname" equals
// the name; "" at once for an empty name (unnamed nodes go by their record id).
[[nodiscard]] std::string FindLightRecordByParent2dName(const TextList& lightRecords, const TextList& nodeRecords,
                                                        std::string_view name);

// As above, with the parent node record's non-empty "NodeID" equal to the id; "" for id 0.
[[nodiscard]] std::string FindLightRecordByParentId(const TextList& lightRecords, const TextList& nodeRecords,
                                                    int id);

}  // namespace lib3d
