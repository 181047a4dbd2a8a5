// The record of one scene object as the 3D library reports it to the design program, which adds
// the object's plan picture and passes it on to the plan editor; the Transform event carries its
// placement. A composition's record is the same kind, written in its own order.
#pragma once

#include "protocol/RecordRows.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace protocol {

namespace keys {
// The placement keys, which the plan editor's own object records use too.
inline constexpr std::string_view XPos = "xpos";
inline constexpr std::string_view YPos = "ypos";
inline constexpr std::string_view ZPos = "zpos";
inline constexpr std::string_view Rot = "rot";
inline constexpr std::string_view Width = "width";
inline constexpr std::string_view Length = "length";
inline constexpr std::string_view Height = "height";
inline constexpr std::string_view Flip = "flip";
inline constexpr std::string_view GroupId = "groupid";
inline constexpr std::string_view GroupHead = "ghead";
inline constexpr std::string_view NodeType = "NodeType";
inline constexpr std::string_view ModelFile = "filename";
inline constexpr std::string_view VemoNumber = "VemoNum";
inline constexpr std::string_view ObjectName = "guiname";
inline constexpr std::string_view TemplateName = "TempleName";
inline constexpr std::string_view WallNodeId = "WallNodeID";
inline constexpr std::string_view XmlFile = "XmlFile";
inline constexpr std::string_view Picture = "pngfile";
inline constexpr std::string_view PictureWidth = "bmpfw";
inline constexpr std::string_view PictureHeight = "bmpfh";
inline constexpr std::string_view Block = "data";
}  // namespace keys

// What "NodeType" names.
inline constexpr std::string_view CeilingModuleNode = "VombObj";
inline constexpr std::string_view CompositionNode = "ComposeGroup";

struct NodeRecord {
    std::optional<std::string> planName;  // the plan's object; the rest of the identity is then left out
    std::optional<std::string> model;     // the model file of a node the plan does not name
    std::optional<std::string> nodeId;
    // Packed (PackProductRecord) as it travels: the plan keeps the text as it came.
    std::optional<std::string> info;
    std::optional<std::string> nodeType;
    std::optional<std::string> vemoNumber;
    double x = 0;          // plan units
    double y = 0;          // plan units
    double elevation = 0;  // mm
    double rotation = 0;   // degrees
    double width = 0;      // plan units
    double length = 0;     // plan units
    double height = 0;     // mm
    bool flipped = false;
    std::optional<int> group;  // index into the report's group names
    bool groupHead = false;
    // The plan picture the design program adds: a PNG and its size in pixels, or a block's data.
    std::optional<std::string> picture;
    std::optional<int> pictureWidth;
    std::optional<int> pictureHeight;
    std::optional<std::string> block;
    // A composition's.
    std::optional<std::string> objectName;
    std::optional<std::string> templateName;
    std::optional<int> wallNodeId;
    std::optional<std::string> xmlFile;

    friend bool operator==(const NodeRecord&, const NodeRecord&) = default;
};

// A node's record, in the order the 3D library writes it ("%f" numbers), the picture last; a
// Transform event is the plan name and the placement through the same rows.
[[nodiscard]] std::span<const RecordRow<NodeRecord>> NodeRows();
// The picture rows alone, which the design program adds to a node's record.
[[nodiscard]] std::span<const RecordRow<NodeRecord>> NodePictureRows();
// The node's id and product record, which a plan object added in 3D keeps.
[[nodiscard]] std::span<const RecordRow<NodeRecord>> NodeIdAndInfoRows();
// The placement: position, elevation, rotation and size.
[[nodiscard]] std::span<const RecordRow<NodeRecord>> NodePlacementRows();
// Flip and group, which a plan object keeps as its node reports them.
[[nodiscard]] std::span<const RecordRow<NodeRecord>> NodeFlipAndGroupRows();
// A composition's record, in its own order ("%g" numbers).
[[nodiscard]] std::span<const RecordRow<NodeRecord>> CompositionRows();

}  // namespace protocol
