// Reading the house file into the house records.
#include "lib3d/formats/HouseXml.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Nodes.h"

#include <cmath>
#include <utility>

namespace lib3d {
namespace {

// The message has a single button, so its result carries nothing and is dropped. LoadHouseObjects
// returns 0 after each call.
void TellHouseFailure(std::string_view text)
{
    static_cast<void>(platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Information));
}

// Absent attributes read as 0, "" or white: they overwrite the construction values.
double Number(pugi::xml_node element, std::string_view name)
{
    double value = 0.0;
    static_cast<void>(GetXmlAttribute(element, name, value));
    return value;
}

std::int32_t Integer(pugi::xml_node element, std::string_view name)
{
    std::int32_t value = 0;
    static_cast<void>(TryGetXmlAttr(element, name, value));
    return value;
}

std::string Text(pugi::xml_node element, std::string_view name)
{
    std::string text;
    static_cast<void>(GetXmlAttr(element, name, text));
    return text;
}

Vec3d Point(pugi::xml_node element, std::string_view name)
{
    return ParseVec3Text(Text(element, name));
}

// The type test keeps out comments and text between elements. Only the node's name is lowered, so
// `lowerName` must already be lower case: "house" matches <House>, while "House" would match
// nothing.
bool IsNamed(pugi::xml_node node, std::string_view lowerName)
{
    return node.type() == pugi::node_element && LowerAscii(node.name()) == lowerName;
}

// The decoded content of the element's "data3D" child; "" without one.
std::string Data3D(pugi::xml_node element)
{
    // Child look-ups by name are case-sensitive, unlike IsNamed: a "data3d" child is not found
    // here.
    const pugi::xml_node data = element.child("data3D");
    if (!data)
        return {};
    // Blanks and line breaks around the content belong to the XML layout, so they are trimmed
    // before decoding.
    return Base64DecodeString(TrimBlanks(data.text().get()));
}

// pid3D, or pid3d when the element has no pid3D.
std::string ProductId(pugi::xml_node element)
{
    std::string id;
    if (!GetXmlAttr(element, "pid3D", id))
        static_cast<void>(GetXmlAttr(element, "pid3d", id));
    return id;
}

// id and name of the object; the element named after its class, empty when missing.
pugi::xml_node ReadCommon(pugi::xml_node object, ObjectPlacement& placement)
{
    // `ClassName` must be set before the call, since it picks the child: "door" looks for <door>
    // inside the object. Id and name are filled even when that child is missing; the callers then
    // discard the record.
    placement.Id = Text(object, "id");
    placement.ObjectName = Text(object, "name");
    return object.child(placement.ClassName.c_str());
}

void ReadTrim(pugi::xml_node element, HouseLineTrim& trim)
{
    // A missing element keeps the trim's construction values, whereas a present element with
    // missing attributes sets them to 0.
    if (!element)
        return;
    trim.isExist = Integer(element, "isExist");
    trim.height = Number(element, "height");
    trim.elev = Number(element, "elev");
}

bool ReadWallLine(pugi::xml_node item, HouseWallLine& line)
{
    line.lineindex = Integer(item, "lineindex");
    line.type = Integer(item, "type");
    line.visible = Integer(item, "visible");
    const pugi::xml_node curve = item.child("curve");
    // A line without a curve has nothing to measure along. The fields already set do not matter,
    // as ReadWallObject drops the line on false.
    if (!curve)
        return false;
    // The order start, end matters: OffsetAlongFace measures from the first point.
    line.curve = {0, {Point(curve, "start"), Point(curve, "end")}};
    line.data3D = Data3D(item);
    ReadTrim(item.child("skirtboard"), line.skirtboard);
    ReadTrim(item.child("waistline"), line.waistline);
    return true;
}

bool ReadWallObject(pugi::xml_node object, HouseWall& wall)
{
    const pugi::xml_node element = ReadCommon(object, wall.placement);
    if (!element)
        return false;
    wall.thickness = Number(element, "thickness");
    wall.placement.SizeZ = Number(element, "height");
    // `SpareValue` carries the elevation of the object. For a wall, BuildOpeningHoleText subtracts
    // it to place openings relative to the wall's base.
    wall.placement.SpareValue = Number(element, "elev");
    wall.linewidth = Integer(element, "linewidth");
    wall.sharewall = Integer(element, "sharewall");
    const Vec3d start = Point(element, "startPoint");
    const Vec3d end = Point(element, "endPoint");
    wall.axis = {0, {start, end}};
    // Radians from the start towards the end: (0, 0) to (0, 3000) gives about 1.571, and swapping
    // the points turns the wall by half a circle. Coinciding points give 0.
    wall.placement.RotationZ = std::atan2(end.y - start.y, end.x - start.x);
    wall.linecolor = ParseRgbText(Text(element, "linecolor"));
    wall.fillcolor = ParseRgbText(Text(element, "fillcolor"));
    const pugi::xml_node lines = object.child("walllines");
    // The outline is required: a wall without "walllines" or a readable shape is left out of the
    // records altogether.
    if (!lines || !ReadShapeVertices(lines.child("shape"), wall.shape))
        return false;
    wall.lines.clear();
    // File order is kept because BuildOpeningHoleText takes entries 0 and 1 as the two faces. The
    // shape is a sibling of the items and is passed over by name; a skipped item moves the later
    // ones up one place.
    for (pugi::xml_node item : lines.children()) {
        HouseWallLine line;
        if (IsNamed(item, "item") && ReadWallLine(item, line))
            wall.lines.push_back(std::move(line));
    }
    return true;
}

bool ReadFloorObject(pugi::xml_node object, HouseFloor& floor)
{
    const pugi::xml_node element = ReadCommon(object, floor.placement);
    if (!element)
        return false;
    floor.placement.SpareValue = Number(element, "elev");
    floor.thickness = Number(element, "thickness");
    floor.assowall = Text(element, "assowall");
    // A missing step yields a null node whose own look-ups give null again, so the chain needs no
    // test in between.
    const pugi::xml_node shape = object.child("section").child("outerboundary").child("shape");
    if (!ReadShapeVertices(shape, floor.outline))
        return false;
    // Set after the vertices are read, so a floor outline is closed whatever the shape reader left
    // there.
    floor.outline.closed = 1;
    if (const pugi::xml_node material = object.child("material")) {
        floor.material.pid3d = Text(material, "pid3d");
        floor.material.width = Number(material, "width");
        floor.material.length = Number(material, "length");
        floor.material.color = ParseRgbText(Text(material, "color"));
    }
    floor.data3D = Data3D(object);
    return true;
}

// The placement fields that models, doors, windows and balconies share, and the product id.
void ReadObjectPlacement(pugi::xml_node element, ObjectPlacement& placement, std::string& productId)
{
    placement.SpareValue = Number(element, "elev");
    placement.RotationZ = Number(element, "angle");
    placement.SizeX = Number(element, "width");
    placement.SizeY = Number(element, "length");
    placement.SizeZ = Number(element, "height");
    productId = ProductId(element);
    std::string position;
    // Without a position, X and Y keep their construction values instead of becoming 0.
    if (GetXmlAttr(element, "position", position)) {
        const Vec3d point = ParseVec3Text(position);
        placement.PositionX = point.x;
        placement.PositionY = point.y;
    }
    // The height comes from "elev" and not from the position text: a position of x 100, y 200, z 5
    // with elev 900 gives (100, 200, 900).
    placement.PositionZ = placement.SpareValue;
}

bool ReadModelObject(pugi::xml_node object, HouseModelItem& model)
{
    const pugi::xml_node element = ReadCommon(object, model.placement);
    if (!element)
        return false;
    ReadObjectPlacement(element, model.placement, model.pid3D);
    model.data3D = Data3D(object);
    return true;
}

bool ReadOpeningObject(pugi::xml_node object, HouseOpeningItem& item)
{
    const pugi::xml_node element = ReadCommon(object, item.placement);
    if (!element)
        return false;
    const std::string& className = item.placement.ClassName;
    ReadObjectPlacement(element, item.placement, item.pid3D);
    // A door is at least 200 long: 120 becomes 200, a missing length (read as 0) also becomes 200,
    // and 240 stays. LinkOpeningsToWalls later replaces this by the wall's thickness for doors it
    // links.
    if (className == "door" && item.placement.SizeY < 200.0)
        item.placement.SizeY = 200.0;
    item.type = Integer(element, "type");
    // Balconies skip these attributes and keep the construction values.
    if (className != "balcony") {
        item.offset = Number(element, "offset");
        item.offsettype = Integer(element, "offsettype");
        item.mirror = Integer(element, "mirror");
        item.openangle = Number(element, "openangle");
    }
    item.assowallID = Text(element, "assowallID");
    if (const pugi::xml_node hole = object.child("hole")) {
        // The hole borrows elevation, size and id from the placement, so this block has to follow
        // ReadCommon and ReadObjectPlacement.
        const double elev = item.placement.SpareValue;
        item.hole.exists = 1;
        item.hole.center = Point(hole, "center");
        item.hole.center.z = elev;
        item.hole.start1 = Point(hole, "start1");
        item.hole.end1 = Point(hole, "end1");
        item.hole.start2 = Point(hole, "start2");
        item.hole.end2 = Point(hole, "end2");
        // Width, height and elevation, in that order; BuildOpeningHoleText reads them back as x, y
        // and z. The opening's length is not part of it.
        item.hole.size = {item.placement.SizeX, item.placement.SizeZ, elev};
        item.hole.ownerId = item.placement.Id;
    }
    if (className == "window") {
        if (const pugi::xml_node sill = object.child("sill")) {
            item.sill.has = Integer(sill, "has");
            item.sill.thickness = Number(sill, "thickness");
        }
    }
    item.data3D = Data3D(object);
    return true;
}

// Distance in the plan from the face's first point to the middle of the opening's edge on it,
// less the distance to the face's own middle.
double OffsetAlongFace(const HouseWallLine& face, const Vec3d& start, const Vec3d& end)
{
    // Taking the first or last point of an empty list is undefined, so a face without points
    // counts as offset 0.
    if (face.curve.points.empty())
        return 0.0;
    const Vec3d& first = face.curve.points.front();
    const Vec3d& last = face.curve.points.back();
    const auto distance = [&first](double x, double y) { return std::hypot(x - first.x, y - first.y); };
    // Positive lies towards the face's last point. On a face from (0, 0) to (4000, 0), an edge
    // from x 2500 to 3500 has its middle at 3000, and 3000 - 2000 gives 1000.
    return distance((start.x + end.x) / 2.0, (start.y + end.y) / 2.0) -
           distance((first.x + last.x) / 2.0, (first.y + last.y) / 2.0);
}

}  // namespace

int LoadHouseObjects(HouseFile& house, std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    platform::xml::LoadResult loaded = file ? platform::xml::LoadFile(*file) : platform::xml::LoadResult{};
    // The result is tested before its document is used, and an unresolved path ends in the same
    // message as a failed load.
    if (!loaded.ok() || !loaded.document->Root()) {
        TellHouseFailure("文件加载失败:" + platform::fs::DisplayPath(path));
        return 0;
    }
    const pugi::xml_node objects = platform::xml::SelectFirst(loaded.document->dom, "//objects").node;
    if (!objects) {
        TellHouseFailure("没找到objects");
        return 0;
    }
    // All reading goes into a local model that replaces the old one only at the end, so an early
    // return leaves `house` unchanged.
    HouseModel model;
    // The previous light value serves when the file has none. It must be settled before the houses
    // are read, because each wall copies it.
    model.wallLight = house.model.wallLight;
    static_cast<void>(TryGetXmlAttr(objects, "m_walllight", model.wallLight));
    for (pugi::xml_node child : objects.children())
        if (IsNamed(child, "house"))
            ReadHouseObjects(child, model);
    // Linking waits until all houses are read, so an opening may come before its wall in the file.
    LinkOpeningsToWalls(model);
    house.model = std::move(model);
    house.document = std::move(loaded.document);
    return 1;
}

void ReadHouseObjects(pugi::xml_node houseElement, HouseModel& model)
{
    const double storeyHeight = Number(houseElement, "height");
    for (pugi::xml_node object : houseElement.children()) {
        std::string className;
        if (!IsNamed(object, "object") || !GetXmlAttr(object, "class", className))
            continue;
        // Lowered once here, so "Door" and "door" are the same class in all comparisons below.
        className = LowerAscii(className);
        if (className == "floor") {
            HouseFloor floor;
            if (ReadFloorObject(object, floor)) {
                // A floor's vertical size is the "height" of its house element, not an attribute
                // of the floor itself.
                floor.placement.SizeZ = storeyHeight;
                model.floors.push_back(std::move(floor));
            }
        } else if (className == "wall") {
            HouseWall wall;
            wall.wallLight = model.wallLight;
            if (ReadWallObject(object, wall))
                model.walls.push_back(std::move(wall));
        } else if (className == "model") {
            HouseModelItem item;
            if (ReadModelObject(object, item))
                model.models.push_back(std::move(item));
        } else if (auto* openings = model.Openings(className)) {
            // Reached only for classes that have an opening list; objects of an unknown class are
            // ignored. MakeHouseOpening gets the class name that ReadCommon later needs.
            HouseOpeningItem item = MakeHouseOpening(className);
            if (ReadOpeningObject(object, item))
                openings->push_back(std::move(item));
        }
    }
}

void LinkOpeningsToWalls(HouseModel& model)
{
    for (const char* className : {"door", "window", "balcony"}) {
        for (HouseOpeningItem& item : *model.Openings(className)) {
            if (!item.hole.exists || item.assowallID.empty())
                continue;
            const int index = FindWallById(model, item.assowallID);
            if (index < 0)
                continue;
            HouseWall& wall = model.walls[static_cast<std::size_t>(index)];
            // Done before the entry is built, so the door takes the wall's thickness even if the
            // wall has too few faces and no entry is added.
            if (item.placement.ClassName == "door")
                item.placement.SizeY = wall.thickness;
            const std::string entry = BuildOpeningHoleText(item.hole, wall);
            if (entry.empty())
                continue;
            // Entries are joined with ";" and none is checked for being there already. Running
            // this twice over the same records would list every opening twice, so it belongs once
            // after a fresh read.
            wall.openings = wall.openings.empty() ? entry : wall.openings + ";" + entry;
        }
    }
}

std::string BuildOpeningHoleText(const HouseOpeningHole& hole, const HouseWall& wall)
{
    if (wall.lines.size() < 2)
        return {};
    const auto whole = [](double value) { return IntToText(RoundHalfUp(value)); };
    // "zpos" is relative to the wall's base: an opening at elevation 900 in a wall at 100 gives
    // 800. "inx" is measured on the first face with the first edge, "outx" on the second face with
    // the second edge.
    return "holeobj=" + hole.ownerId + ",width=" + whole(hole.size.x) + ",height=" + whole(hole.size.y) +
           ",xpos=0,ypos=0,zpos=" + whole(hole.size.z - wall.placement.SpareValue) +
           ",inx=" + whole(OffsetAlongFace(wall.lines[0], hole.start1, hole.end1)) +
           ",outx=" + whole(OffsetAlongFace(wall.lines[1], hole.start2, hole.end2));
}

}  // namespace lib3d
