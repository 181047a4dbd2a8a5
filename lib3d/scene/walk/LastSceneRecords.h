// Lookups in the node and light records kept when the host last left the 3D view (the session's
// KeptSceneWork): they give rebuilt walls, floors and lights back their materials and lights,
// rebuilt surfaces their laid products, and pieces no model file builds their meshes. Every lookup compares texts exactly and answers with the first matching
// record in list order, or "" when none matches. The records are read once, when the index is
// made, so that a rebuild of thousands of nodes does not read every record for every node.
#pragma once

#include "lib3d/records/RecordText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lib3d {

class LastSceneRecordIndex {
public:
    // Both lists must outlive the index and stay as they are while it is used.
    LastSceneRecordIndex(const TextList& nodeRecords, const TextList& lightRecords);

    // "qv2dname" equals the name; "" at once for an empty name.
    [[nodiscard]] std::string FindNodeRecordBy2dName(std::string_view name) const;

    // "qv2dname" equals the name and "side" is non-empty with that integer value; "" at once for
    // an empty name.
    [[nodiscard]] std::string FindNodeRecordBy2dNameAndSide(std::string_view name, int side) const;

    // "NodeID" non-empty with that integer value; "" for id 0, which names no node.
    [[nodiscard]] std::string FindNodeRecordById(int id) const;

    // "qv2dname" equals the name and `part` first occurs in "boolname" after its first character.
    [[nodiscard]] std::string FindNodeRecordByBoolName(std::string_view name, std::string_view part) const;

    // "qv2dname" equals the name; "" at once for an empty name.
    [[nodiscard]] std::string FindLightRecordBy2dName(std::string_view name) const;

    // The light's "parent" is the index of a node record (0 <= p < count) whose "qv2dname" equals
    // the name; "" at once for an empty name (unnamed nodes go by their record id).
    [[nodiscard]] std::string FindLightRecordByParent2dName(std::string_view name) const;

    // As above, with the parent node record's non-empty "NodeID" equal to the id; "" for id 0.
    [[nodiscard]] std::string FindLightRecordByParentId(int id) const;

    // Whether any node record keeps products laid on the node's faces ("laid<slot>").
    [[nodiscard]] bool KeepsLaidProducts() const { return keepsLaidProducts; }

private:
    struct NodeRecordKeys {
        std::optional<int> side;
        std::string boolName;
    };
    using Positions = std::vector<std::uint32_t>;

    // The node records of a plan name, in list order; null when there are none.
    [[nodiscard]] const Positions* NodesNamed(std::string_view name) const;

    const TextList& nodeRecords;
    const TextList& lightRecords;
    std::vector<NodeRecordKeys> nodeKeys;                      // beside nodeRecords
    std::unordered_map<std::string, Positions> nodesByName;    // every plan name, "" too
    std::unordered_map<int, std::uint32_t> nodeById;           // the first record of each id
    std::unordered_map<std::string, std::uint32_t> lightByName;
    std::unordered_map<std::string, std::uint32_t> lightByParentName;
    std::unordered_map<int, std::uint32_t> lightByParentId;
    bool keepsLaidProducts = false;
};

// How many records the record indexes of this thread have read and their lookups have compared:
// the measure of their work that tests count.
[[nodiscard]] std::size_t LastSceneRecordsExamined();

}  // namespace lib3d
