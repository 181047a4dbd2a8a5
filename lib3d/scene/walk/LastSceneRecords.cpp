// Lookups in the node and light records of the previous scene.
#include "lib3d/scene/walk/LastSceneRecords.h"

#include "platform/text/Numbers.h"

#include <cstddef>
#include <optional>

namespace lib3d {

namespace {

template <class Match>
std::string FirstRecord(const TextList& records, Match match)
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (match(records[i]))
            return records[i];
    }
    return {};
}

// The integer of a non-empty value (C atoi), nothing for an empty one.
std::optional<int> IntValue(std::string_view key, const std::string& record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return platform::text::ParseInt(value);
}

bool Has2dName(const std::string& record, std::string_view name)
{
    return GetRecordValue("qv2dname", record) == name;
}

// The node record a light record names as its parent. A parent index outside the node records
// (negative ones too) names none.
const std::string* ParentRecord(const std::string& lightRecord, const TextList& nodeRecords)
{
    const std::optional<int> parent = IntValue("parent", lightRecord);
    if (!parent || *parent < 0 || static_cast<std::size_t>(*parent) >= nodeRecords.size())
        return nullptr;
    return &nodeRecords[static_cast<std::size_t>(*parent)];
}

}  // namespace

std::string FindNodeRecordBy2dName(const TextList& nodeRecords, std::string_view name)
{
    if (name.empty())
        return {};
    return FirstRecord(nodeRecords, [&](const std::string& record) { return Has2dName(record, name); });
}

std::string FindNodeRecordBy2dNameAndSide(const TextList& nodeRecords, std::string_view name, int side)
{
    // Unnamed walls (the faces of polyline walls) would all take the first unnamed wall's record.
    if (name.empty())
        return {};
    return FirstRecord(nodeRecords, [&](const std::string& record) {
        return Has2dName(record, name) && IntValue("side", record) == side;
    });
}

std::string FindNodeRecordById(const TextList& nodeRecords, int id)
{
    if (id == 0)
        return {};
    return FirstRecord(nodeRecords, [&](const std::string& record) { return IntValue("NodeID", record) == id; });
}

std::string FindNodeRecordByBoolName(const TextList& nodeRecords, std::string_view name, std::string_view part)
{
    return FirstRecord(nodeRecords, [&](const std::string& record) {
        if (!Has2dName(record, name))
            return false;
        const std::size_t at = GetRecordValue("boolname", record).find(part);
        return at != std::string::npos && at > 0;
    });
}

std::string FindLightRecordBy2dName(const TextList& lightRecords, std::string_view name)
{
    if (name.empty())
        return {};
    return FirstRecord(lightRecords, [&](const std::string& record) { return Has2dName(record, name); });
}

std::string FindLightRecordByParent2dName(const TextList& lightRecords, const TextList& nodeRecords,
                                          std::string_view name)
{
    // A light on an unnamed node would otherwise be copied onto every unnamed node.
    if (name.empty())
        return {};
    return FirstRecord(lightRecords, [&](const std::string& record) {
        const std::string* parent = ParentRecord(record, nodeRecords);
        return parent && Has2dName(*parent, name);
    });
}

std::string FindLightRecordByParentId(const TextList& lightRecords, const TextList& nodeRecords, int id)
{
    if (id == 0)
        return {};
    return FirstRecord(lightRecords, [&](const std::string& record) {
        const std::string* parent = ParentRecord(record, nodeRecords);
        return parent && IntValue("NodeID", *parent) == id;
    });
}

}  // namespace lib3d
