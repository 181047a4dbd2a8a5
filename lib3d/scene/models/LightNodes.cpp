// Lights made by the builders and from light record texts.
#include "lib3d/scene/models/LightNodes.h"

#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

#include <ILightSceneNode.h>

#include <algorithm>

namespace lib3d {
namespace {

using irr::core::vector3df;
namespace text = platform::text;

// Makes and updates the scene's lights, each held twice: as a record in its list entry and as an
// engine light node showing that record. AddLightNode is the one place that creates a light and
// appends its entry. CreateLightFromRecord goes through it, looks the entry up again by node and
// fills in the remaining fields, while ApplyLightRecord changes an entry that is already listed.
// Code that edits a record must end with RefreshSceneLight so that the node shows the change.
// FindLightRecordOfModel works on scene text alone and touches no light.
float NumberValue(std::string_view key, std::string_view record)
{
    return static_cast<float>(ParseRecordNumber(GetRecordValue(key, record)));
}

// "1" sets the flag, any other value clears it, no value leaves it.
void ReadFlag(std::string_view key, std::string_view record, irr::u8& flag)
{
    const std::string value = GetRecordValue(key, record);
    if (!value.empty())
        flag = value == "1" ? 1 : 0;
}

void ReadColour(std::string_view key, std::string_view record, irr::video::SColorf& colour)
{
    const std::string value = GetRecordValue(key, record);
    if (!value.empty())
        colour = ParseLightColour(value);
}

vector3df RecordPosition(std::string_view record)
{
    return PlacementToScene({NumberValue("xpos", record), NumberValue("ypos", record), NumberValue("zpos", record)});
}

// Writes the record and the node together, so that the two positions cannot drift apart.
void SetPosition(SceneLight& light, const vector3df& position)
{
    light.record.Position = position;
    light.node->setPosition(position);
}

// The fields both record readers set the same way.
void ReadLightFields(SceneLight& light, std::string_view record)
{
    SLight& data = light.record;
    // Type and both angles are assigned even without their keys and then become 0, so an update
    // text has to repeat them. The flags and colours below keep their earlier value instead.
    data.Type = text::ParseInt(GetRecordValue("type", record));
    data.Phi = NumberValue("Phi", record);
    data.Theta = NumberValue("Theta", record);
    ReadFlag("CastShadows", record, data.CastShadows);
    ReadFlag("off", record, data.Off);
    ReadFlag("OutSide", record, data.OutSide);
    // For a light just made by AddLightNode, the earlier values are the specular and ambient
    // colours derived from its diffuse colour.
    ReadColour("SpecularColor", record, data.SpecularColor);
    ReadColour("AmbientColor", record, data.AmbientColor);
}

}  // namespace

SceneLight* FindSceneLight(SceneLightList& lights, const irr::scene::ILightSceneNode* node)
{
    return lights.Find(node);
}

SceneLight* FindSceneLightOfNode(SceneLightList& lights, irr::scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    irr::scene::ILightSceneNode* light = FindLightOfNodeChecked(lights, node);
    return light ? FindSceneLight(lights, light) : nullptr;
}

void RefreshSceneLight(SceneLight& light)
{
    if (light.node)
        ShowLightOnNode(*light.node, light.record);
}

irr::scene::ILightSceneNode* AddLightNode(irr::scene::ISceneManager& scene, SceneLightList& lights,
                                          irr::scene::ISceneNode* parent, const vector3df& position,
                                          const irr::video::SColorf& colour, float radius, std::string_view name)
{
    // An existing light wins: position, colour, radius and name of this call are then ignored, and
    // no second entry is made for the parent.
    if (irr::scene::ILightSceneNode* existing = FindLightOfNodeChecked(lights, parent))
        return existing;
    irr::scene::ILightSceneNode* node = scene.addLightSceneNode(parent, position, colour, radius, -1);
    if (!node)
        return nullptr;
    SceneLight light;
    // The entry takes a reference of its own beside the scene's, so the node stays alive while it
    // is listed.
    light.node = quvavr::IrrPtr<irr::scene::ILightSceneNode>::Grab(node);
    light.name = name.empty() ? std::string("辅助光") : std::string(name);
    node->setName(light.name.c_str());
    light.record.Position = position;
    light.record.DiffuseColor = colour;
    light.record.SpecularColor = colour;
    // A colour of (1.0, 0.8, 0.6) gives the ambient colour (0.5, 0.4, 0.3).
    light.record.AmbientColor = irr::video::SColorf(colour.r / 2, colour.g / 2, colour.b / 2, 1.0f);
    light.record.Radius = radius;
    // Has to come before the push, which moves the local entry away.
    RefreshSceneLight(light);
    lights.push_back(std::move(light));
    return node;
}

// Components are replaced one by one and the result is not normalised: a record with only "xd" of
// 1 gives (1, -1, 0).
vector3df RecordDirection(std::string_view record)
{
    vector3df direction(0.0f, -1.0f, 0.0f);
    float* components[] = {&direction.X, &direction.Y, &direction.Z};
    const char* keys[] = {"xd", "yd", "zd"};
    for (int i = 0; i < 3; ++i) {
        const std::string value = GetRecordValue(keys[i], record);
        if (!value.empty())
            *components[i] = static_cast<float>(ParseRecordNumber(value));
    }
    return direction;
}

irr::scene::ILightSceneNode* CreateLightFromRecord(irr::scene::ISceneManager& scene, SceneLightList& lights,
                                                   std::string_view record, irr::scene::ISceneNode* parent)
{
    const vector3df direction = RecordDirection(record);
    const std::string name = parent ? GetFileBaseName(parent->getName()) : std::string("辅助光");
    irr::scene::ILightSceneNode* node =
        AddLightNode(scene, lights, parent, RecordPosition(record), ParseLightColour(GetRecordValue("color", record)),
                     NumberValue("Radius", record), name);
    SceneLight* light = FindSceneLight(lights, node);
    // Without an entry there is no record to fill, so the result of AddLightNode, null on failure,
    // is passed on.
    if (!light)
        return node;
    // If the parent already carried a light, these fields and the direction still change it, while
    // its position, diffuse colour and radius stay.
    ReadLightFields(*light, record);
    light->record.Direction = direction;
    const std::string qv2dName = GetRecordValue("qv2dname", record);
    if (!qv2dName.empty())
        quvavr::SetNodeText(node, "Qv2dName", qv2dName);
    // AddLightNode showed the record before type, angles, flags and direction were read, so it is
    // shown again.
    RefreshSceneLight(*light);
    return node;
}

void ApplyLightRecord(SceneLight& light, std::string_view record)
{
    if (record.empty() || !light.node)
        return;
    // The texts are tested, not the numbers, so "0" is a valid coordinate. If one of the three is
    // missing, the light stays where it is.
    if (!GetRecordValue("xpos", record).empty() && !GetRecordValue("ypos", record).empty()
        && !GetRecordValue("zpos", record).empty())
        SetPosition(light, RecordPosition(record));
    light.record.DiffuseColor = ParseLightColour(GetRecordValue("color", record));
    light.record.Radius = NumberValue("Radius", record);
    ReadLightFields(light, record);
    RefreshSceneLight(light);
}

// The first pass turns the model's text into its index among the model records, the second finds
// the light naming that index. With a record lacking "file", then a sofa, then a lamp, the lamp
// has index 1 and the light with "parent" 1 is returned. An empty `modelRecord` is contained in
// every text and so picks model 0.
std::string FindLightRecordOfModel(std::string_view sceneText, std::string_view modelRecord)
{
    const TextList records = SplitByDelimiter(sceneText, "!");
    int index = -1;
    int count = 0;
    for (irr::u32 i = 0; i < records.size() && index < 0; ++i) {
        const std::string& record = records[i];
        if (GetRecordValue("name", record).empty() || GetRecordValue("file", record).empty())
            continue;
        if (record.find(modelRecord) != std::string::npos)
            index = count;
        ++count;
    }
    if (index < 0)
        return {};
    for (irr::u32 i = 0; i < records.size(); ++i) {
        const std::string& record = records[i];
        const std::string parent = GetRecordValue("parent", record);
        // An empty "parent" has to be ruled out before parsing, as it would read as 0 and attach
        // the light to the first model.
        if (GetRecordValue("name", record) == "light" && !parent.empty() && text::ParseInt(parent) == index)
            return record;
    }
    return {};
}

int FirstNumberInList(std::string_view list)
{
    // Read for every node of a saved design: the first piece only, not the whole list split.
    return text::ParseInt(list.substr(0, list.find_first_of(";,")));
}

irr::video::SColorf ParseLightColour(std::string_view value)
{
    return irr::video::SColorf(ParseColourField(TrimBlanks(value)));
}

}  // namespace lib3d
