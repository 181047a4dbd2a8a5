// Records of the house file and their lookups.
#include "lib3d/scene/HouseModel.h"

#include "lib3d/records/NumberText.h"

#include <algorithm>
#include <utility>

namespace lib3d {
namespace {

// With duplicate ids the first record answers. An empty id is not refused: it finds the first
// record whose own id is empty.
template <class Record>
int IndexOfId(const std::vector<Record>& list, std::string_view id)
{
    const auto found = std::find_if(list.begin(), list.end(), [id](const Record& r) { return r.placement.Id == id; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class Record>
int IndexOfNode(const std::vector<Record>& list, NodeHandle node)
{
    // Without this test an empty handle would match the first record whose own handle is empty,
    // such as one with no node built yet.
    if (!node)
        return -1;
    const auto found = std::find_if(list.begin(), list.end(), [node](const Record& r) { return r.node == node; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Erasing moves the later records down by one, so indexes and pointers into the list taken earlier
// no longer fit. At most one record goes per call.
template <class Record>
bool EraseNode(std::vector<Record>& list, NodeHandle node)
{
    const int index = IndexOfNode(list, node);
    if (index >= 0)
        list.erase(list.begin() + index);
    return index >= 0;
}

}  // namespace

ObjectPlacement MakeHousePlacement(std::string_view className)
{
    ObjectPlacement placement;
    placement.ClassName = className;
    return placement;
}

HouseOpeningItem MakeHouseOpening(std::string_view className)
{
    HouseOpeningItem item;
    item.placement = MakeHousePlacement(className);
    // Doors and balconies keep the default type 1.
    if (className == "window")
        item.type = 2;
    return item;
}

std::vector<HouseOpeningItem>* HouseModel::Openings(std::string_view className)
{
    // `as_const` picks the const overload; without it this method would call itself endlessly.
    // Casting const away is sound because the object is not const here.
    return const_cast<std::vector<HouseOpeningItem>*>(std::as_const(*this).Openings(className));
}

const std::vector<HouseOpeningItem>* HouseModel::Openings(std::string_view className) const
{
    if (className == "door")
        return &doors;
    if (className == "window")
        return &windows;
    if (className == "balcony")
        return &balconies;
    return nullptr;
}

int FindWallById(const HouseModel& house, std::string_view id)
{
    return IndexOfId(house.walls, id);
}

// The index means something only together with the same class word, since each list counts from 0.
int FindHouseObjectIndex(const HouseModel& house, std::string_view className, std::string_view id)
{
    if (className == "wall")
        return IndexOfId(house.walls, id);
    if (className == "floor")
        return IndexOfId(house.floors, id);
    if (className == "model")
        return IndexOfId(house.models, id);
    if (const auto* openings = house.Openings(className))
        return IndexOfId(*openings, id);
    return -1;
}

int FindHouseObjectByNode(const HouseModel& house, std::string_view className, NodeHandle node)
{
    if (className == "floor")
        return IndexOfNode(house.floors, node);
    if (className == "model")
        return IndexOfNode(house.models, node);
    if (const auto* openings = house.Openings(className))
        return IndexOfNode(*openings, node);
    return -1;
}

void EraseHouseRecordOfNode(HouseModel& house, NodeHandle node)
{
    // The `||` chain stops at the first list that held the node, so models are tried first and
    // later lists are left alone after a hit. Floors and walls are not searched.
    static_cast<void>(EraseNode(house.models, node) || EraseNode(house.doors, node) ||
                      EraseNode(house.windows, node) || EraseNode(house.balconies, node));
}

std::string NodeHandleText(NodeHandle node)
{
    // Handles with the top bit of 32 set come out negative: 4294967295 becomes "-1". Text compared
    // with such an id must be made the same way.
    return IntToText(static_cast<std::int32_t>(node.v));
}

}  // namespace lib3d
