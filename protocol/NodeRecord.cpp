/*
 * Ties record keys to NodeRecord members in one constexpr table and hands it out whole or as
 * sub-ranges, so that a partial record shares its keys, members and units with the full one. The
 * sub-ranges are cut by position, and a static_assert beside each cut checks keys at its edges.
 * The composition's order is a second table, built at compile time from copies of the first one's
 * rows. The returned spans point into these static tables and stay valid for the whole run.
 */
#include "protocol/NodeRecord.h"

#include "protocol/PlanKeys.h"

namespace protocol {
namespace {

using Row = RecordRow<NodeRecord>;

// Positions count from 0 in NodeTable and must move with its rows: the placement takes rows 6 to
// 12, so the flip stands at 13.
constexpr std::size_t PictureRowCount = 4;
constexpr std::size_t NodeIdRow = 2;
constexpr std::size_t PlacementRow = 6;
constexpr std::size_t PlacementRowCount = 7;
constexpr std::size_t FlipRow = 13;
constexpr std::size_t FlipAndGroupRowCount = 3;

constexpr Row NodeTable[] = {
    {keys::PlanName, &NodeRecord::planName},
    {keys::ModelFile, &NodeRecord::model},
    {keys::NodeId, &NodeRecord::nodeId},
    {keys::Info, &NodeRecord::info},
    {keys::NodeType, &NodeRecord::nodeType},
    {keys::VemoNumber, &NodeRecord::vemoNumber},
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
    {keys::ObjectName, &NodeRecord::objectName},
    {keys::TemplateName, &NodeRecord::templateName},
    {keys::WallNodeId, &NodeRecord::wallNodeId, Unit::Count},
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
    // Reached only for a key that NodeTable lacks. A throw is no constant expression, so such a
    // key in CompositionTable stops the build instead of failing at run time.
    throw "no such row";
}

// The same rows in the order the cabinet report has always written a composition.
constexpr Row CompositionTable[] = {
    NodeRow(keys::NodeType), NodeRow(keys::NodeId), NodeRow(keys::PlanName),   NodeRow(keys::ObjectName),
    NodeRow(keys::TemplateName), NodeRow(keys::Width), NodeRow(keys::Length), NodeRow(keys::Height),
    NodeRow(keys::XPos),     NodeRow(keys::YPos),   NodeRow(keys::ZPos),       NodeRow(keys::Rot),
    NodeRow(keys::WallNodeId), NodeRow(keys::XmlFile),
};

}  // namespace

std::span<const RecordRow<NodeRecord>> NodeRows() { return NodeTable; }

std::span<const RecordRow<NodeRecord>> NodePictureRows()
{
    // Counted from the end: 24 rows less 4 puts the first picture row at 20. A row added after the
    // block's would break this.
    static_assert(NodeTable[std::size(NodeTable) - PictureRowCount].key == keys::Picture);
    return NodeRows().last(PictureRowCount);
}

std::span<const RecordRow<NodeRecord>> NodeIdAndInfoRows()
{
    static_assert(NodeTable[NodeIdRow].key == keys::NodeId && NodeTable[NodeIdRow + 1].key == keys::Info);
    return NodeRows().subspan(NodeIdRow, 2);
}

std::span<const RecordRow<NodeRecord>> NodePlacementRows()
{
    // Checks both ends, 6 and 6 + 7 - 1 = 12, so a row inserted before or within the placement
    // stops the build.
    static_assert(NodeTable[PlacementRow].key == keys::XPos
                  && NodeTable[PlacementRow + PlacementRowCount - 1].key == keys::Height);
    return NodeRows().subspan(PlacementRow, PlacementRowCount);
}

std::span<const RecordRow<NodeRecord>> NodeFlipAndGroupRows()
{
    static_assert(NodeTable[FlipRow].key == keys::Flip && NodeTable[FlipRow + 2].key == keys::GroupHead);
    return NodeRows().subspan(FlipRow, FlipAndGroupRowCount);
}

std::span<const RecordRow<NodeRecord>> CompositionRows() { return CompositionTable; }

}  // namespace protocol
