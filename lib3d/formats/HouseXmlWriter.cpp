// Writing the house records back into the kept house document.
#include "lib3d/formats/HouseXml.h"

#include "lib3d/records/PathText.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "platform/xml/Nodes.h"

#include <initializer_list>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lib3d {
namespace {

// Only the element's own name is lowered, so the caller must pass lowerName in lower case already.
// A null node is no element and gives false.
bool IsElementNamed(pugi::xml_node node, std::string_view lowerName)
{
    return node.type() == pugi::node_element && LowerAscii(node.name()) == lowerName;
}

// Expects a lower-case name. The answer decides whether an object without a record may be deleted:
// objects of other classes stay in the document.
bool IsHouseClass(std::string_view className)
{
    for (std::string_view known : {"wall", "floor", "door", "window", "balcony", "model"})
        if (className == known)
            return true;
    return false;
}

// FindHouseObjectIndex by id tables built once per class: a large house is updated in linear
// time. A class's table is dropped when one of its records is erased.
class RecordLookup {
public:
    // Keeps a reference, not a copy, so the model must outlive the lookup.
    explicit RecordLookup(const HouseModel& model) : model(model) {}

    // Gives the record's position in the list of its class, or -1. The position holds only until
    // that list loses a record; after an erase, Forget must run before the next Find of the class.
    [[nodiscard]] int Find(const std::string& className, const std::string& id)
    {
        auto table = tables.find(className);
        if (table == tables.end())
            table = tables.emplace(className, Build(className)).first;
        const auto found = table->second.find(id);
        return found == table->second.end() ? -1 : found->second;
    }

    // An erase moves every later record down by one: with index 2 gone, the record at 5 is now at
    // 4. Dropping the table makes the next Find rebuild it from the shortened list.
    void Forget(const std::string& className) { tables.erase(className); }

private:
    template <class Record>
    static void Fill(std::unordered_map<std::string, int>& table, const std::vector<Record>& list)
    {
        for (std::size_t i = 0; i < list.size(); ++i)
            table.emplace(list[i].placement.Id, static_cast<int>(i));  // the first of an id wins
    }

    // A class without a list in the model gets an empty table, so each Find for it gives -1
    // instead of failing.
    [[nodiscard]] std::unordered_map<std::string, int> Build(const std::string& className) const
    {
        std::unordered_map<std::string, int> table;
        if (className == "wall")
            Fill(table, model.walls);
        else if (className == "floor")
            Fill(table, model.floors);
        else if (className == "model")
            Fill(table, model.models);
        else if (const auto* openings = model.Openings(className))
            Fill(table, *openings);
        return table;
    }

    const HouseModel& model;
    std::map<std::string, std::unordered_map<std::string, int>> tables;
};

// Sets the attribute in place, or appends it when the element has none of that name.
void SetAttribute(pugi::xml_node element, const char* name, const std::string& value)
{
    pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
        attribute = element.append_attribute(name);
    attribute.set_value(value.c_str());
}

// The object's "data3D" child (made when missing) holds the Base64 of the text as its content.
void WriteData3D(pugi::xml_node object, const std::string& text)
{
    pugi::xml_node data = object.child("data3D");
    if (!data)
        data = object.append_child("data3D");
    // The old content has to go first, since the new text is appended as a child and would
    // otherwise follow the old one.
    while (data.first_child())
        data.remove_child(data.first_child());
    data.append_child(pugi::node_pcdata).set_value(Base64EncodeString(text).c_str());
}

// Updates only the items already present under "walllines"; none are added. Without that child the
// loop has nothing to walk.
void WriteWallLinesXml(pugi::xml_node object, const HouseWall& wall)
{
    const pugi::xml_node lines = object.child("walllines");
    for (pugi::xml_node item : lines.children()) {
        std::int32_t index = 0;
        if (!IsElementNamed(item, "item") || !TryGetXmlAttr(item, "lineindex", index))
            continue;
        // A face number the wall does not have names no face.
        if (index < 1 || static_cast<std::size_t>(index) > wall.lines.size())
            continue;
        // "lineindex" counts from 1 and the vector from 0, so lineindex 3 takes lines[2]. A face
        // with empty data leaves its item as it was.
        const std::string& data = wall.lines[static_cast<std::size_t>(index) - 1].data3D;
        if (!data.empty())
            WriteData3D(item, data);
    }
}

// The attributes are set only if the object already has a "model" child, so a new object needs
// that child before this call.
void WriteModelObjectXml(pugi::xml_node object, const HouseModelItem& model)
{
    if (pugi::xml_node element = object.child("model")) {
        const ObjectPlacement& p = model.placement;
        using platform::text::FormatGeneral;
        SetAttribute(element, "elev", FormatGeneral(p.SpareValue));
        SetAttribute(element, "angle", FormatGeneral(p.RotationZ));
        SetAttribute(element, "width", FormatGeneral(p.SizeX));
        SetAttribute(element, "length", FormatGeneral(p.SizeY));
        SetAttribute(element, "height", FormatGeneral(p.SizeZ));
        SetAttribute(element, "pid3D", model.pid3D);
        SetAttribute(element, "position", FormatVec3Text({p.PositionX, p.PositionY, p.PositionZ}));
    }
    // The data goes under the object itself, beside "model" and not inside it. Empty data keeps
    // the content already there.
    if (!model.data3D.empty())
        WriteData3D(object, model.data3D);
}

// Writes the record's texts, or removes the object and the record when the record's node was
// deleted in 3D. True when the record was erased.
template <class Record>
bool UpdateBuiltObject(pugi::xml_node house, pugi::xml_node object, std::vector<Record>& list, int index,
                       void (*write)(pugi::xml_node, const Record&))
{
    // The index must come from a successful Find, because it is not checked here. The reference
    // ends with the erase below and must not be used after it.
    Record& record = list[static_cast<std::size_t>(index)];
    // Text is tested first, so a record that has any is written whether or not its node is set.
    // Only an empty text together with a node counts as deleted.
    if (!record.data3D.empty()) {
        write(object, record);
    } else if (record.node) {
        house.remove_child(object);
        // Object and record go together, so the document and the model keep matching. The caller
        // must then call Forget, as the later indexes have moved.
        list.erase(list.begin() + index);
        return true;
    }
    // Reached after a write, and also for a record with neither text nor node, whose object and
    // record both stay unchanged.
    return false;
}

// Has the signature UpdateBuiltObject wants for its write argument, and is called from there only
// with data that is not empty.
void WriteOpeningData(pugi::xml_node object, const HouseOpeningItem& item)
{
    WriteData3D(object, item.data3D);
}

void UpdateHouseXmlObjects(pugi::xml_node house, HouseModel& model, RecordLookup& lookup)
{
    for (pugi::xml_node object = house.first_child(); object;) {
        // Taken before the work, because the object may be removed below and could then no longer
        // lead to its sibling.
        const pugi::xml_node next = object.next_sibling();
        std::string className;
        if (IsElementNamed(object, "object") && GetXmlAttr(object, "class", className)) {
            // The lookup, IsHouseClass and the comparisons below all use lower-case names, so
            // "Wall" in the document must become "wall" here.
            className = LowerAscii(className);
            std::string id;
            // The result is ignored on purpose: an object without an id still goes through the
            // lookup, and is treated as unmatched if no record is found.
            static_cast<void>(GetXmlAttr(object, "id", id));
            const int index = lookup.Find(className, id);
            if (index < 0) {
                if (IsHouseClass(className))
                    house.remove_child(object);
            } else if (className == "floor") {
                // Floors and walls are only written to. Unlike models and openings, a matched one
                // is not removed here when its data is empty.
                const std::string& data = model.floors[static_cast<std::size_t>(index)].data3D;
                if (!data.empty())
                    WriteData3D(object, data);
            } else if (className == "wall") {
                WriteWallLinesXml(object, model.walls[static_cast<std::size_t>(index)]);
            } else if (className == "model") {
                if (UpdateBuiltObject(house, object, model.models, index, &WriteModelObjectXml))
                    lookup.Forget(className);
            } else if (UpdateBuiltObject(house, object, *model.Openings(className), index, &WriteOpeningData)) {
                // Openings gave a list here, since an index can only come from a table that was
                // filled from one.
                lookup.Forget(className);
            }
        }
        object = next;
    }
}

// The ids of the model objects of every house.
std::unordered_set<std::string> ModelObjectIds(pugi::xml_node objects)
{
    // Collected over all houses, because a model object may stand in another house than the one
    // that receives new objects.
    std::unordered_set<std::string> ids;
    for (pugi::xml_node house : objects.children()) {
        if (!IsElementNamed(house, "house"))
            continue;
        for (pugi::xml_node object : house.children()) {
            std::string id;
            std::string className;
            if (IsElementNamed(object, "object") && GetXmlAttr(object, "id", id) &&
                GetXmlAttr(object, "class", className) && LowerAscii(className) == "model")
                ids.insert(std::move(id));
        }
    }
    return ids;
}

void AppendNewModelObjects(pugi::xml_node objects, pugi::xml_node house, const HouseModel& model)
{
    const std::unordered_set<std::string> present = ModelObjectIds(objects);
    for (const HouseModelItem& item : model.models) {
        // A record counts as new only if it has a node and data and its id is the handle text of
        // that same node. Other records without an object are not added.
        if (!item.node || item.data3D.empty() || item.placement.Id != NodeHandleText(item.node))
            continue;
        // A second save without a reload finds the object of the first one.
        if (present.contains(item.placement.Id))
            continue;
        pugi::xml_node object = house.append_child("object");
        object.append_attribute("name").set_value(item.placement.ObjectName.c_str());
        object.append_attribute("id").set_value(item.placement.Id.c_str());
        object.append_attribute("class").set_value(item.placement.ClassName.c_str());
        // WriteModelObjectXml fills this child but does not create it, so it must exist before the
        // call.
        object.append_child("model");
        WriteModelObjectXml(object, item);
    }
}

}  // namespace

bool SaveHouseObjects(HouseFile& house, std::string_view path)
{
    if (!house.document || !house.document->Root())
        return false;
    const pugi::xml_node objects = platform::xml::SelectFirst(house.document->dom, "//objects").node;
    if (!objects)
        return false;
    pugi::xml_node lastHouse;
    // One lookup serves all the houses, since the model keeps its records in lists that are not
    // split by house.
    RecordLookup lookup(house.model);
    for (pugi::xml_node child : objects.children()) {
        if (IsElementNamed(child, "house")) {
            UpdateHouseXmlObjects(child, house.model, lookup);
            lastHouse = child;
        }
    }
    // Runs after the update loop, so the ids gathered are those of objects that survived it.
    // Without any house element nothing is appended.
    if (lastHouse)
        AppendNewModelObjects(objects, lastHouse, house.model);
    // By now the document and the model have been changed in memory, and a false result from here
    // on does not undo that.
    const auto file = platform::fs::ResolveForCreate(path);
    return file && platform::xml::SaveFile(*house.document, *file).ok();
}

}  // namespace lib3d
