#include "protocol/NodeRecord.h"

#include "protocol/PlanKeys.h"

namespace protocol {
namespace {

using Row = RecordRow<NodeRecord>;

constexpr std::size_t PictureRowCount = 4;
constexpr std::size_t FlipRow = 13;
constexpr std::size_t FlipAndGroupRowCount = 3;

constexpr Row NodeTable[] = {
    {keys::PlanName, &NodeRecord::planName},
    {keys::ModelFile, &NodeRecord::model},
    {keys::NodeId, &NodeRecord::nodeId},
    {keys::Info, &NodeRecord::info},
    {keys::NodeType, &NodeRecord::nodeType},
    {"VemoNum", &NodeRecord::vemoNumber},
    {keys::XPos, &NodeRecord::x, Unit::PlanUnits},
    {keys::YPos, &NodeRecord::y, Unit::PlanUnits},
    {keys::ZPos, &NodeRecord::elevation, Unit::Millimetres},
    {keys::Rot, &NodeRecord::rotation, Unit::Degrees},
    {keys::Width, &NodeRecord::width, Unit::PlanUnits},
    {keys::Length, &NodeRecord::length, Unit::PlanUnits},
    {keys::Height, &NodeRecord::height, Unit::Millimetres},
    {keys::Flip, &NodeRecord::flipped, Unit::Flag},
    {keys::GroupId, &NodeRecord::group, Unit::Count},
    {keys::GroupHead, &NodeRecord::groupHead, Unit::Flag},
    {"guiname", &NodeRecord::objectName},
    {"TempleName", &NodeRecord::templateName},
    {"WallNodeID", &NodeRecord::wallNodeId, Unit::Count},
    {keys::XmlFile, &NodeRecord::xmlFile},
    // The picture, last.
    {keys::Picture, &NodeRecord::picture},
    {keys::PictureWidth, &NodeRecord::pictureWidth, Unit::Count},
    {keys::PictureHeight, &NodeRecord::pictureHeight, Unit::Count},
    {keys::Block, &NodeRecord::block},
};

constexpr Row NodeRow(std::string_view key)
{
    for (const Row& row : NodeTable)
        if (row.key == key)
            return row;
    throw "no such row";
}

constexpr Row CompositionTable[] = {
    NodeRow(keys::NodeType), NodeRow(keys::NodeId), NodeRow(keys::PlanName), NodeRow("guiname"),  NodeRow("TempleName"),
    NodeRow(keys::Width),    NodeRow(keys::Length), NodeRow(keys::Height),   NodeRow(keys::XPos), NodeRow(keys::YPos),
    NodeRow(keys::ZPos),     NodeRow(keys::Rot),    NodeRow("WallNodeID"),   NodeRow(keys::XmlFile),
};

}  // namespace

std::span<const RecordRow<NodeRecord>> NodeRows() { return NodeTable; }

std::span<const RecordRow<NodeRecord>> NodePictureRows()
{
    static_assert(std::size(NodeTable) >= PictureRowCount && NodeTable[std::size(NodeTable) - PictureRowCount].key == keys::Picture);
    return NodeRows().last(PictureRowCount);
}

std::span<const RecordRow<NodeRecord>> NodeFlipAndGroupRows()
{
    static_assert(NodeTable[FlipRow].key == keys::Flip && NodeTable[FlipRow + 2].key == keys::GroupHead);
    return NodeRows().subspan(FlipRow, FlipAndGroupRowCount);
}

std::span<const RecordRow<NodeRecord>> CompositionRows() { return CompositionTable; }

}  // namespace protocol
