// Lookups in the node and light records of the previous scene, through maps made in one reading.
#include "lib3d/scene/walk/LastSceneRecords.h"

#include "platform/text/Numbers.h"

namespace lib3d {

namespace {

thread_local std::size_t recordsExamined = 0;

// The integer of a non-empty value (C atoi), nothing for an empty one.
std::optional<int> IntValue(std::string_view key, const std::string& record)
{
    const std::string value = GetRecordValue(key, record);
    if (value.empty())
        return std::nullopt;
    return platform::text::ParseInt(value);
}

std::string PlanName(const std::string& record) { return GetRecordValue("qv2dname", record); }

// The record that a map gives for the key, "" when it gives none.
template <class Key>
std::string Mapped(const TextList& records, const std::unordered_map<Key, std::uint32_t>& first, const Key& key)
{
    ++recordsExamined;
    const auto found = first.find(key);
    return found == first.end() ? std::string() : records[found->second];
}

}  // namespace

std::size_t LastSceneRecordsExamined() { return recordsExamined; }

LastSceneRecordIndex::LastSceneRecordIndex(const TextList& nodeRecords, const TextList& lightRecords)
    : nodeRecords(nodeRecords), lightRecords(lightRecords)
{
    std::vector<std::string> nodeNames;
    std::vector<std::optional<int>> nodeIds;
    nodeNames.reserve(nodeRecords.size());
    nodeIds.reserve(nodeRecords.size());
    nodeKeys.reserve(nodeRecords.size());
    for (std::uint32_t i = 0; i < nodeRecords.size(); ++i) {
        ++recordsExamined;
        const std::string& record = nodeRecords[i];
        nodeNames.push_back(PlanName(record));
        nodeIds.push_back(IntValue("NodeID", record));
        nodeKeys.push_back({IntValue("side", record), GetRecordValue("boolname", record)});
        nodesByName[nodeNames.back()].push_back(i);
        keepsLaidProducts = keepsLaidProducts || record.find("&laid") != std::string::npos;
        if (nodeIds.back())
            nodeById.emplace(*nodeIds.back(), i);
    }
    // Each map keeps the first light of its key. A parent index outside the node records (negative
    // ones too) names no node.
    for (std::uint32_t i = 0; i < lightRecords.size(); ++i) {
        ++recordsExamined;
        const std::string& record = lightRecords[i];
        lightByName.emplace(PlanName(record), i);
        const std::optional<int> parent = IntValue("parent", record);
        if (!parent || *parent < 0 || static_cast<std::size_t>(*parent) >= nodeRecords.size())
            continue;
        const auto p = static_cast<std::size_t>(*parent);
        lightByParentName.emplace(nodeNames[p], i);
        if (nodeIds[p])
            lightByParentId.emplace(*nodeIds[p], i);
    }
}

const LastSceneRecordIndex::Positions* LastSceneRecordIndex::NodesNamed(std::string_view name) const
{
    ++recordsExamined;
    const auto found = nodesByName.find(std::string(name));
    return found == nodesByName.end() ? nullptr : &found->second;
}

std::string LastSceneRecordIndex::FindNodeRecordBy2dName(std::string_view name) const
{
    if (name.empty())
        return {};
    const Positions* named = NodesNamed(name);
    return named ? nodeRecords[named->front()] : std::string();
}

std::string LastSceneRecordIndex::FindNodeRecordBy2dNameAndSide(std::string_view name, int side) const
{
    // Unnamed walls (the faces of polyline walls) would all take the first unnamed wall's record.
    if (name.empty())
        return {};
    if (const Positions* named = NodesNamed(name)) {
        for (const std::uint32_t i : *named) {
            ++recordsExamined;
            if (nodeKeys[i].side == side)
                return nodeRecords[i];
        }
    }
    return {};
}

std::string LastSceneRecordIndex::FindNodeRecordById(int id) const
{
    if (id == 0)
        return {};
    return Mapped(nodeRecords, nodeById, id);
}

std::string LastSceneRecordIndex::FindNodeRecordByBoolName(std::string_view name, std::string_view part) const
{
    if (const Positions* named = NodesNamed(name)) {
        for (const std::uint32_t i : *named) {
            ++recordsExamined;
            const std::size_t at = nodeKeys[i].boolName.find(part);
            if (at != std::string::npos && at > 0)
                return nodeRecords[i];
        }
    }
    return {};
}

std::string LastSceneRecordIndex::FindLightRecordBy2dName(std::string_view name) const
{
    if (name.empty())
        return {};
    return Mapped(lightRecords, lightByName, std::string(name));
}

std::string LastSceneRecordIndex::FindLightRecordByParent2dName(std::string_view name) const
{
    // A light on an unnamed node would otherwise be copied onto every unnamed node.
    if (name.empty())
        return {};
    return Mapped(lightRecords, lightByParentName, std::string(name));
}

std::string LastSceneRecordIndex::FindLightRecordByParentId(int id) const
{
    if (id == 0)
        return {};
    return Mapped(lightRecords, lightByParentId, id);
}

}  // namespace lib3d
