// Readers of shape and profile XML files.
#include "lib3d/scene/ShapeXml.h"

#include "lib3d/records/Base64.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace lib3d {
namespace {

constexpr int kCurveSegments = 48;
// The files were written with this value for a full turn, not 2 pi: circles keep it.
constexpr double kCircleTurn = 6.28318;
constexpr double kTwoPi = 6.283185307179586;

std::unique_ptr<platform::xml::Document> LoadDocument(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    if (!file)
        return nullptr;
    platform::xml::LoadResult loaded = platform::xml::LoadFile(*file);
    if (!loaded.ok() || !loaded.document->Root())
        return nullptr;
    return std::move(loaded.document);
}

// The first element of that name anywhere in the document; empty when there is none.
pugi::xml_node FirstElement(const platform::xml::Document& document, std::string_view name)
{
    return platform::xml::SelectFirst(document.dom, "//" + std::string(name)).node;
}

// The first attribute of that name, empty when there is none. pugixml's own scan takes a
// terminated name: one call instead of an iterator call per attribute, as templates read
// every part's attributes this way.
pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name)
{
    std::array<char, 64> key;
    if (name.size() >= key.size() || name.find('\0') != std::string_view::npos) {
        for (pugi::xml_attribute attribute : node.attributes())
            if (name == attribute.name())
                return attribute;
        return {};
    }
    *std::copy(name.begin(), name.end(), key.begin()) = '\0';
    return node.attribute(key.data());
}

bool HasAttribute(pugi::xml_node node, std::string_view name)
{
    return static_cast<bool>(FindAttribute(node, name));
}

double NumberAttribute(pugi::xml_node node, std::string_view name)
{
    double value = 0.0;
    (void)GetXmlAttribute(node, name, value);
    return value;
}

void ReplacePoints(OutlineShape& shape, std::vector<Vec3d> points)
{
    shape.points = std::move(points);
    shape.vertexCount = static_cast<int>(shape.points.size());
}

}  // namespace

Vec3d ParseVec3Text(std::string_view text)
{
    const TextList pieces = SplitByDelimiter(text, ",");
    Vec3d point;
    if (pieces.size() >= 2) {
        point.x = ParseRecordNumber(pieces[0]);
        point.y = ParseRecordNumber(pieces[1]);
    }
    if (pieces.size() >= 3)
        point.z = ParseRecordNumber(pieces[2]);
    return point;
}

std::string FormatVec3Text(const Vec3d& point)
{
    return NumberToText(point.x) + "," + NumberToText(point.y) + "," + NumberToText(point.z);
}

RgbColour ParseRgbText(std::string_view text)
{
    const TextList pieces = SplitByDelimiter(text, ",");
    if (pieces.size() < 3)
        return {};
    const auto byte = [](const std::string& piece) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(platform::text::ParseInt(piece)) & 0xFFu);
    };
    return {byte(pieces[0]), byte(pieces[1]), byte(pieces[2])};
}

std::string Base64EncodeString(std::string_view text)
{
    return Base64Encode(text.substr(0, std::min(text.size(), text.find('\0'))));
}

std::string Base64DecodeString(std::string_view text)
{
    std::string decoded = Base64Decode(text);
    decoded.resize(std::min(decoded.size(), decoded.find('\0')));
    return decoded;
}

bool GetXmlAttr(pugi::xml_node node, std::string_view name, std::string& text)
{
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    if (!attribute) {
        text.clear();
        return false;
    }
    text = attribute.value();
    return true;
}

bool TryGetXmlAttr(pugi::xml_node node, std::string_view name, std::int32_t& value)
{
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    if (!attribute)
        return false;
    value = platform::text::ParseInt(attribute.value());
    return true;
}

bool GetXmlAttribute(pugi::xml_node node, std::string_view name, double& value)
{
    const pugi::xml_attribute attribute = FindAttribute(node, name);
    if (!attribute) {
        value = 0.0;
        return false;
    }
    value = ParseRecordNumber(attribute.value());
    return true;
}

bool ReadShapeVertices(pugi::xml_node node, OutlineShape& shape)
{
    if (!node)
        return false;
    std::vector<Vec3d> points;
    for (pugi::xml_node child : platform::xml::ChildElements(node)) {
        if (LowerAscii(child.name()) == "vertex" && HasAttribute(child, "pos"))
            points.push_back(ParseVec3Text(platform::xml::AttrText(child, "pos")));
    }
    ReplacePoints(shape, std::move(points));
    return true;
}

void WriteShapeElement(pugi::xml_node parent, const OutlineShape& shape)
{
    // Line breaks are "\n" in the DOM; the saved file has them as "\r\n".
    parent.append_child(pugi::node_pcdata).set_value("\n\t");
    pugi::xml_node element = parent.append_child("shape");
    element.append_attribute("type").set_value(IntToText(shape.type).c_str());
    element.append_attribute("vertcount").set_value(IntToText(shape.vertexCount).c_str());
    for (const Vec3d& point : shape.points) {
        element.append_child(pugi::node_pcdata).set_value("\n\t\t");
        element.append_child("vertex").append_attribute("pos").set_value(FormatVec3Text(point).c_str());
    }
    element.append_child(pugi::node_pcdata).set_value("\n\t");
}

bool ReadShapeXml(std::string_view path, OutlineShape& shape)
{
    const auto document = LoadDocument(path);
    if (!document)
        return false;
    const pugi::xml_node element = FirstElement(*document, "shape");
    if (!element)
        return false;
    const std::string type = platform::xml::AttrText(element, "type");
    if (type == "pline") {
        std::int32_t declared = 0;
        if (!TryGetXmlAttr(element, "vertcount", declared) || declared < 3)
            return false;
        return ReadShapeVertices(element, shape);
    }
    if (type == "circle") {
        const Vec3d centre = ParseVec3Text(platform::xml::AttrText(element, "center"));
        const double radius = NumberAttribute(element, "radius");
        std::vector<Vec3d> points;
        points.reserve(kCurveSegments);
        for (int i = 0; i < kCurveSegments; ++i) {
            const double angle = i * (kCircleTurn / kCurveSegments);
            points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z});
        }
        ReplacePoints(shape, std::move(points));
        return true;
    }
    if (type == "arc") {
        ArcShape arc;
        arc.centre = ParseVec3Text(platform::xml::AttrText(element, "center"));
        arc.radius = NumberAttribute(element, "radius");
        arc.startAngle = NumberAttribute(element, "startangle");
        arc.endAngle = NumberAttribute(element, "endangle");
        arc.segments = kCurveSegments;
        arc.direction = 1;
        BuildArcPoints(arc);
        ReplacePoints(shape, std::move(arc.shape.points));
        return true;
    }
    return false;  // "line" and unknown types carry no outline
}

void BuildArcPoints(ArcShape& arc)
{
    double start = arc.startAngle;
    double end = arc.endAngle;
    if (start < 0.0)
        start += kTwoPi;
    if (end < 0.0)
        end += kTwoPi;
    if (arc.direction <= 0) {
        if (end > start)
            start += kTwoPi;
    } else if (end < start) {
        end += kTwoPi;
    }
    std::vector<Vec3d> points;
    if (arc.segments > 0) {
        const double step = (end - start) / arc.segments;
        points.reserve(static_cast<std::size_t>(arc.segments));
        for (int i = 0; i < arc.segments; ++i) {
            const double angle = start + i * step;
            points.push_back({arc.centre.x + arc.radius * std::cos(angle), arc.centre.y + arc.radius * std::sin(angle),
                              arc.centre.z});
        }
    }
    ReplacePoints(arc.shape, std::move(points));
}

bool ReadQvShapesXml(std::string_view path, QvShapesProfile& profile)
{
    const auto document = LoadDocument(path);
    if (!document)
        return false;
    const pugi::xml_node element = FirstElement(*document, "qvshapes");
    if (!element)
        return false;
    (void)GetXmlAttribute(element, "width", profile.width);
    (void)GetXmlAttribute(element, "height", profile.height);
    (void)GetXmlAttribute(element, "lightx", profile.lightx);
    profile.PosType = 0;
    profile.DirType = 0;
    (void)TryGetXmlAttr(element, "PosType", profile.PosType);
    (void)TryGetXmlAttr(element, "DirType", profile.DirType);
    return GetXmlAttribute(element, "lighty", profile.lighty);
}

bool ReadQvShapesVersion(std::string_view path, std::int32_t& version)
{
    version = 0;
    const auto document = LoadDocument(path);
    if (!document)
        return false;
    const pugi::xml_node element = FirstElement(*document, "qvshapes");
    if (!element)
        return false;
    (void)TryGetXmlAttr(element, "version", version);
    return true;
}

}  // namespace lib3d
