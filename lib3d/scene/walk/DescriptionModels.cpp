// Plan objects drawn from the media models named after their kind, and model objects placed
// from their files, with their lamps, groups, sills and casings.
#include "lib3d/records/Base64.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/NodeSize.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/rooms/LightBandNodes.h"
#include "lib3d/scene/models/LightNodes.h"
#include "lib3d/scene/MaterialColours.h"
#include "lib3d/scene/MaterialTexts.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "lib3d/scene/models/MeshTextNodes.h"
#include "lib3d/scene/models/ModelNodes.h"
#include "lib3d/scene/walk/SceneDescription.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/ShadowNodes.h"
#include "lib3d/scene/models/SillNodes.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

namespace {

using platform::text::ParseInt;

// substr clamps its length, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
// The empty path and folders are turned down as well as missing files, so a folder name left by an
// empty title or number never counts as a model.
bool IsFile(const std::string& path) { return !path.empty() && platform::fs::Exists(path) && !platform::fs::IsFolder(path); }

std::string Resolve(SceneDescriptionBuild& build, std::string_view name)
{
    return build.target.modelFiles.Resolve(name);
}

// Builders that append to the node list leave their result at its back. The answer therefore holds
// only until the next node is listed, and is null while the list is empty.
irr::scene::ISceneNode* NewestNode(SceneDescriptionBuild& build)
{
    return build.target.document.nodeList.empty() ? nullptr : build.target.document.nodeList.back();
}

// Sill under and casing round an opening, as the record asks.
void DressOpening(SceneDescriptionBuild& build, const DescriptionRecord& record, irr::scene::ISceneNode& node)
{
    const std::string_view text = record.text;
    // An absent height means no sill, while any text in the key, "0" included, goes on to the sill
    // builder. The height is whole millimetres: "900" becomes 9 scene units.
    if (const std::string sill = GetRecordValue("btheight", text); !sill.empty())
        AddSillForOpening(build.target, node, protocol::MmToScene(static_cast<float>(ParseInt(sill))));
    const std::string frame = GetRecordValue("framewidth", text);
    if (frame.empty())
        return;
    // The casing is fitted to the node itself, so no size or place is passed here, unlike
    // AddDoorwayCasing, which has no node to work from.
    irr::scene::ISceneNode* casing = build.target.services.CreateOpeningCasing(
        node, build.target.moduleFolder + "\\frame.xml", protocol::MmToScene(static_cast<float>(ParseInt(frame))));
    // The saved casing materials are Base64 text and must be decoded before ApplyMaterialSummary
    // can read them.
    const std::string materials = GetRecordValue("framemat3d", text);
    if (casing && !materials.empty())
        ApplyMaterialSummary(*build.target.scene.getVideoDriver(), build.target.document, casing, Base64Decode(materials));
}

// An opening without a model gets its casing from the record's size alone.
void AddDoorwayCasing(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string frame = GetRecordValue("framewidth", record.text);
    if (frame.empty())
        return;
    // The depth is the opening's own length plus 0.5 scene units, which is 50 mm. The file gives
    // the section and framewidth its width in mm.
    irr::scene::ISceneNode* casing = build.target.services.CreateCasingNode(
        build.target.moduleFolder + "\\frame.xml", record.width, record.height,
        protocol::MmToScene(static_cast<float>(ParseInt(frame))), record.length + 0.5f);
    if (!casing)
        return;
    // With no opening node to follow, the casing takes its place, turn, name and listing from
    // here.
    casing->setPosition({record.x, record.elevation, record.z});
    casing->setRotation({0, record.rotation, 0});
    casing->setName(("包垭口" + IntToText(static_cast<int>(build.target.NameCount()))).c_str());
    AddToNodeList(build.target.document.nodeList, casing);
}

// The light sits 0.1 scene units (10 mm) under the module's origin with a radius of 15 units (1500
// mm), and is named after the module's product.
void AddModuleLight(SceneDescriptionBuild& build, irr::scene::ISceneNode* node)
{
    const std::string name = GetFileBaseName(quvavr::GetNodeText(node, protocol::keys::PartsName));
    irr::scene::ILightSceneNode* light =
        AddLightNode(build.target.scene, build.target.document.lights, node, {0, -0.1f, 0}, MainLightColour, 15.0f, name);
    // The light is tuned through its entry in the document's light list. The fields are set first
    // and RefreshSceneLight comes last, so that it works from the finished record.
    if (SceneLight* listed = FindSceneLight(build.target.document.lights, light)) {
        listed->record.Type = 2;
        listed->record.Phi = 3.14159f / 2;
        listed->record.CastShadows = 1;
        RefreshSceneLight(*listed);
    }
}

// The lamp table of model objects: at most one light, by product type and name.
void AddLampLight(SceneDescriptionBuild& build, irr::scene::ISceneNode* node, const DescriptionRecord& record,
                  std::string_view title)
{
    const std::string type = GetRecordValue(protocol::keys::PartsTypeName, record.info);
    const std::string name = GetRecordValue(protocol::keys::PartsName, record.info);
    // A word counts when it occurs anywhere in the product type or the product name, so longer
    // names that contain it match too.
    const auto either = [&](std::string_view word) { return Contains(type, word) || Contains(name, word); };
    // The light's position is local to the lamp node, which may be stretched to the plan size.
    // Dividing a height by the vertical scale cancels that stretch: at scale 2 an offset of -12
    // becomes -6 locally and still lands 12 scene units down. A zero scale counts as 1 to avoid
    // dividing by zero.
    const float scale = node->getScale().Y == 0 ? 1.0f : node->getScale().Y;
    const float h = record.height;
    // Only the newest light is looked at, which is enough to find one that building this very node
    // has just added. The wall, table and recessed lamps below do not consult it.
    const bool hasLight = !build.target.document.lights.empty() && build.target.document.lights.back().node
                          && build.target.document.lights.back().node->getParent() == node;
    irr::core::vector3df at;
    float radius = 0;
    std::optional<float> phi;
    bool pendant = false;  // a hanging or ceiling lamp: the room's main light goes out
    if (either("吊灯") || either("吸顶灯") || either("落地灯")) {
        // Leaving here also skips the dimming of the main light at the end.
        if (hasLight)
            return;
        // Ceiling lamps shine from 10 units (1000 mm) below the node's origin, floor lamps from
        // their own height above it, and the rest from 12 units below.
        const float offset = Contains(title, "吸顶灯") || Contains(type, "吸顶灯") ? -10.0f
                             : Contains(type, "落地灯")                         ? h
                                                                               : -12.0f;
        at = {0, offset / scale, 0};
        // The radius follows from the offset chosen above: 10 for -10, 5 for a floor lamp's
        // height, else 12. A floor lamp 1600 mm high has h = 16, so its light sits 16 units up
        // with a radius of 5.
        radius = offset == -10.0f ? 10.0f : offset == h ? 5.0f : 12.0f;
        pendant = either("吊灯") || either("吸顶灯");
    } else if (either("壁灯") || either("台灯")) {
        // Wall and table lamps shine from their top, and their reach equals their height, so a 400
        // mm lamp gets a radius of 4 units. The angle is 135 degrees in radians.
        at = {0, h / scale, 0};
        radius = h;
        phi = 0.75f * 3.14159f;
    } else if (either("筒灯") || either("格栅灯")) {
        // This small drop is not divided by the scale, unlike the heights above.
        at = {0, -0.1f, 0};
        radius = 15.0f;
        // Dividing by 57.29577951308232 turns degrees into radians: 160 degrees is about 2.79 for
        // grille lamps, against 90 degrees for the others.
        phi = Contains(type, "格栅灯") ? static_cast<float>(160 / 57.29577951308232) : 3.14159f / 2;
    } else {
        return;
    }
    irr::video::SColorf colour = MainLightColour;
    const std::span<const LightPreset> presets = build.target.lightPresets;
    // The most specific text is tried first: the model file's title, then the product name, then
    // the product type. A later text is searched only when the earlier ones found nothing.
    int preset = FindLightPreset(presets, title);
    if (preset < 0)
        preset = FindLightPreset(presets, name);
    if (preset < 0)
        preset = FindLightPreset(presets, type);
    if (preset >= 0) {
        // A preset replaces the colour and radius chosen above but leaves position and angle
        // alone. Channels go from 0..255 to 0..1 and the radius from mm to scene units, so 1500
        // becomes 15.
        const LightPreset& found = presets[static_cast<std::size_t>(preset)];
        colour = irr::video::SColorf(found.red / 255.0f, found.green / 255.0f, found.blue / 255.0f, 1.0f);
        radius = protocol::MmToScene(found.radius);
    }
    irr::scene::ILightSceneNode* light =
        AddLightNode(build.target.scene, build.target.document.lights, node, at, colour, radius, GetFileBaseName(title));
    SceneLight* listed = FindSceneLight(build.target.document.lights, light);
    // Hanging, ceiling and floor lamps set no angle and keep the light record as AddLightNode made
    // it.
    if (listed && phi) {
        listed->record.Type = 2;
        listed->record.Phi = *phi;
        RefreshSceneLight(*listed);
    }
    // The main light is put out by a zero radius and stays in the light list. This happens only
    // while its parent is not a listed node: a main light that hangs on a listed object is left
    // burning.
    irr::scene::ILightSceneNode* main = build.target.document.mainLight;
    if (pendant && main
        && std::find(build.target.document.nodeList.begin(), build.target.document.nodeList.end(), main->getParent())
               == build.target.document.nodeList.end()) {
        if (SceneLight* mainListed = FindSceneLight(build.target.document.lights, main)) {
            mainListed->record.Radius = 0;
            RefreshSceneLight(*mainListed);
        }
    }
}

// Scene mode 3 and the model search by serial: the first candidate that exists.
std::string FindModelPath(SceneDescriptionBuild& build, const DescriptionRecord& record, const std::string& file)
{
    // The record's own file comes first, so the candidates gathered below matter only when it does
    // not resolve to an existing file.
    std::string path = Resolve(build, file);
    const std::string& folder = build.target.moduleFolder;
    const std::string title = GetFileBaseName(file);
    std::vector<std::string> candidates;
    if (build.target.document.sceneMode == 3) {
        candidates.push_back(folder + "\\elements\\fires\\" + title + ".3ds");
        candidates.push_back(folder + "\\elements\\fires\\" + title + ".x");
        if (GetFileNamePart(GetFolderPart(file)) == "fires")
            candidates.push_back(folder + "\\elements\\fires\\fires.3ds");
    }
    // A serial gives six names, folder by folder: for "A12" these are A12.c3d, A12.x and A12.3ds
    // under "\models\", then the same three under "\WebBase\files\".
    if (const std::string sn = GetRecordValue("sn", record.text); !sn.empty())
        for (const char* base : {"\\models\\", "\\WebBase\\files\\"})
            for (const char* extension : {".c3d", ".x", ".3ds"})
                candidates.push_back(folder + base + sn + extension);
    // Each pass tests the path chosen so far before moving on to the next candidate. The last
    // candidate is therefore tested only by the return below, which must keep its own IsFile
    // check.
    for (const std::string& candidate : candidates) {
        if (IsFile(path))
            break;
        path = candidate;
    }
    return IsFile(path) ? path : std::string();
}

// A door or window whose own model is missing (the palette's elements name none) takes the
// library's model of its title from "\product\buildings\", else the plain door or window
// there; empty for anything else or when the library has neither.
std::string FindBuildingModel(SceneDescriptionBuild& build, const std::string& title)
{
    // The title's last character decides between door and window, and with it which plain model
    // may stand in.
    const bool door = title.ends_with("门");
    if (!door && !title.ends_with("窗"))
        return {};
    const std::string folder = build.target.moduleFolder + "\\product\\buildings\\";
    // Both formats of the title's own model go before the plain one: "推拉门" tries 推拉门.c3d, 推拉门.3ds,
    // 单开门.c3d and then 单开门.3ds.
    for (const std::string& name : {title, std::string(door ? "单开门" : "平开窗")})
        for (const char* extension : {".c3d", ".3ds"})
            if (const std::string path = Resolve(build, folder + name + extension); IsFile(path))
                return path;
    return {};
}

// Scene mode 3: the stand-in fire model takes the picture named after the wanted model, and
// the newest node glows in the scene's model emissive colour (steps excepted).
void DressFireModel(SceneDescriptionBuild& build, const std::string& path, const std::string& title)
{
    const std::string fires = build.target.moduleFolder + "\\elements\\fires\\";
    irr::scene::ISceneNode* newest = NewestNode(build);
    if (platform::fs::EqualsNoCase(path, fires + "fires.3ds") && IsFile(fires + title + ".jpg"))
        SetNodeTextureLayer(newest, 0, LoadTextureFile(*build.target.scene.getVideoDriver(), fires + title + ".jpg"));
    // This comes after the picture, so steps still get their texture and miss only the glow.
    if (Contains(path, "台阶"))
        return;
    const std::uint32_t colour = build.settings.modelEmissive;
    // Red and blue change places while alpha and green stay, because SColor takes its number as
    // ARGB: 0xff112233 becomes 0xff332211.
    const std::uint32_t swapped = (colour & 0xff00ff00u) | ((colour & 0xffu) << 16) | ((colour >> 16) & 0xffu);
    for (quvavr::SMaterial& material : quvavr::NodeMaterials(newest))
        material.EmissiveColor = irr::video::SColor(swapped);
}

// A piece of the scene the host left last that no model file builds (a merged or split piece),
// made again of the meshes its record kept, with its materials, and named as the plan's object
// names its model; null when no record of it (by plan name, else by the plan's note of its node)
// keeps meshes.
irr::scene::ISceneNode* AddKeptPiece(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    // Without a last scene there is nothing to restore, and the caller goes on to the library
    // models.
    if (!build.lastScene)
        return nullptr;
    std::string kept = build.lastScene->FindNodeRecordBy2dName(record.planName);
    // A record found by plan name but holding no meshes is no use, so the test is on the mesh data
    // and not on whether a record was found.
    if (GetRecordValue("meshdata", kept).empty())
        kept = build.lastScene->FindNodeRecordById(ParseInt(GetRecordValue("NodeID", record.text)));
    const std::string meshes = GetRecordValue("meshdata", kept);
    // The meshes come from the kept record, but name, place, size and rotation come from the
    // present plan, so a piece moved since then appears where the plan has it now.
    if (meshes.empty()
        || !AddMeshTextNode(build.target, meshes, GetRecordValue("file", record.text), {record.x, record.elevation, record.z},
                            {record.width, record.length, record.height}, record.rotation))
        return nullptr;
    irr::scene::ISceneNode* node = NewestNode(build);
    // The kept materials are passed on as stored, without the Base64 step that a casing's
    // "framemat3d" needs.
    ApplyMaterialSummary(*build.target.scene.getVideoDriver(), build.target.document, node,
                         GetRecordValue("smaterial", kept));
    return node;
}

}  // namespace

// Finds a model for the object's kind, places it at the record's size, then names and dresses it.
// Walls and square columns finish with their own colour and picture, ceiling modules with their
// product's data and perhaps a light; other kinds stop after the common steps. An object without a
// model is dropped, except the bare opening "开口", which still gets its sill and casing.
void BuildPlanObject(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string_view text = record.text;
    const std::string& folder = build.target.moduleFolder;
    // The kind is cut at its first underscore, so "直墙_2" gives "直墙"; without one the whole kind is
    // kept.
    std::string base = record.kind.substr(0, record.kind.find('_'));
    const bool module = StartsWith(record.kind, "充填矩形") || StartsWith(record.kind, "射灯");
    // A module on layer "9999" uses the model its product number resolves to, and the general
    // "吊顶模块" when that gives nothing. From here base may be a full path and not a kind name, which
    // the tests on it below must allow for.
    if (module && GetRecordValue("layer", text) == "9999") {
        const std::string product = Resolve(build, GetRecordValue(protocol::keys::PartsNumber, record.info));
        base = product.empty() ? "吊顶模块" : product;
    }
    // A base with a slash is already a path and is used as it stands; a bare kind name points into
    // the media folder.
    const std::string media = base.find('\\') != std::string::npos || base.find('/') != std::string::npos
                                  ? base
                                  : folder + "\\media\\" + base + ".c3d";
    std::string path = Resolve(build, media);
    if (!IsFile(path))
        path = FindBuildingModel(build, base);
    irr::scene::ISceneNode* node = path.empty() ? nullptr
                                                : AddModelNode(build.target, path, record.x, record.z, record.elevation,
                                                               record.width, record.length, record.height, record.rotation);
    if (!node) {
        // An opening needs no model of its own, so its sill and casing are built from the record's
        // place and size.
        if (base != "开口")
            return;
        if (const std::string sill = GetRecordValue("btheight", text); !sill.empty())
            BuildSillNode(build.target, {record.x, record.elevation, record.z}, record.rotation, record.width,
                          record.length, protocol::MmToScene(static_cast<float>(ParseInt(sill))));
        AddDoorwayCasing(build, record);
        return;
    }
    if (Contains(base, "梁") || Contains(base, "方柱"))
        node->setID(-1);
    NamePlanNode(build, node, record);
    if (const std::string id = GetRecordValue("NodeID", text); !id.empty())
        quvavr::SetNodeText(node, "VemoNum", id);
    if (StartsWith(record.planName, "阳台"))
        quvavr::SetNodeKind(node, NodeKindOpening);
    if (GetRecordValue("flip", text) == "1")
        quvavr::SetNodeFlip(node, 1);
    if (!record.info.empty())
        quvavr::SetNodeText(node, "Info", record.info);
    DressOpening(build, record, *node);

    if (Contains(base, "直墙") || Contains(base, "方柱")) {
        // The colour is a decimal number, and white when absent, which leaves the picture
        // untinted.
        const std::string colourText = GetRecordValue("wbmpc", text);
        const std::uint32_t colour = colourText.empty() ? 0xffffffu : static_cast<std::uint32_t>(ParseInt(colourText));
        std::string picture = GetRecordValue("wbitmap", text);
        if (!picture.empty())
            picture = ResolveTextureFile(picture);
        irr::scene::ISceneNode* newest = NewestNode(build);
        // A picture that cannot be loaded leaves the texture layer as it was; the colour is set in
        // either case.
        if (!picture.empty())
            if (irr::video::ITexture* texture = LoadTextureFile(*build.target.scene.getVideoDriver(), picture))
                SetNodeTextureLayer(newest, 0, texture);
        SetMeshColour(newest, colour);
        std::string info = record.info;
        // A scene-wide settings record replaces the wall's own product data, even when its "winfo"
        // is empty. In that case nothing is written below and the "Info" text set earlier from the
        // record stays.
        if (!build.target.document.globalSettingsText.empty()) {
            info = protocol::UnpackProductRecord(GetRecordValue("winfo", build.target.document.globalSettingsText));
        }
        if (!info.empty())
            quvavr::SetNodeText(node, "Info", info);
        if (ParseInt(GetRecordValue("tjxian", text)) == 1) {
            // The strip is 0.2 units (20 mm) wider and longer than the wall, so it stands out from
            // the faces, and it is 1 unit (100 mm) high.
            AddModelNode(build.target, folder + "\\media\\tjline.3ds", record.x, record.z, record.elevation,
                         record.width + 0.2f, record.length + 0.2f, 1.0f, record.rotation);
            // The strip borrows the texture of the floor's first material, so the floor has to be
            // built before the walls for it to match. Without floor materials it keeps its own.
            const auto floor = quvavr::NodeMaterials(build.target.document.floorNode);
            if (!floor.empty())
                SetNodeTextureLayer(NewestNode(build), 0, floor[0].Texture1);
        }
        node->setID(-1);
        return;
    }
    // Modules without product data keep the look of their general model and get neither the module
    // kind nor a light.
    if (!module || record.info.empty())
        return;
    const std::string partsNumber = GetRecordValue(protocol::keys::PartsNumber, record.info);
    // Only the general module model takes the product's picture; a model found by product number
    // brings its own textures.
    if (base == "吊顶模块") {
        auto materials = quvavr::NodeMaterials(node);
        if (!materials.empty())
            materials[0].Texture1 = LoadTextureFile(*build.target.scene.getVideoDriver(),
                                                    folder + "\\product\\maps\\" + partsNumber + ".jpg");
    }
    quvavr::SetNodeText(node, "Info", record.info);
    // The subtype settles two things: all but "4" get the ID -1, and "3" and "4" get a light. So
    // "3" has both, "4" only the light, and any other value only the ID.
    const std::string subType = GetRecordValue(protocol::keys::SubType, record.info);
    if (subType != "4")
        node->setID(-1);
    quvavr::SetNodeKind(node, NodeKindCeilingModule);
    if (subType == "3" || subType == "4")
        AddModuleLight(build, node);
}

// Looks for a model in a fixed order: the record's file and its substitutes, then a piece kept
// from the last scene, then a library door or window. The node is then named, grouped and given
// its product data, lamp light, shadow, sill and casing. A light band picture takes a short way of
// its own, and a record for which no source gives a node is dropped.
void BuildModelObject(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string_view text = record.text;
    const std::string& folder = build.target.moduleFolder;
    std::string file = GetRecordValue("file", text);
    // The band's picture name must have something before it, such as a folder. Such an object has
    // no model file, so it becomes a band node tilted by 45 degrees and skips all the model steps
    // below.
    if (const std::size_t at = file.find("灯带.png"); at != std::string::npos && at > 0) {
        if (irr::scene::ISceneNode* band =
                AddLightBandNode(build.target, build.target.document.lightBandTexture, record.width, record.length,
                                 {record.x, record.elevation, record.z}, {-45.0f, record.rotation, 0}))
            NamePlanNode(build, band, record);
        return;
    }
    // A record that names no file but has product data is looked up by its product number among
    // the downloaded models.
    if (file.empty() && !record.info.empty())
        file = folder + "\\WebBase\\files\\" + GetRecordValue(protocol::keys::PartsNumber, record.info) + ".c3d";
    std::string path = FindModelPath(build, record, file);
    // Kept meshes are tried only when no model file was found. When they succeed, path stays empty
    // and the node runs through the same steps as a loaded model.
    irr::scene::ISceneNode* node = path.empty() ? AddKeptPiece(build, record) : nullptr;
    if (!node) {
        if (path.empty())
            path = FindBuildingModel(build, GetFileBaseName(file));
        if (path.empty())
            return;
        node = AddModelNode(build.target, path, record.x, record.z, record.elevation, record.width, record.length,
                            record.height, record.rotation);
        if (!node)
            return;
    }
    NamePlanNode(build, node, record);
    if (const std::string id = GetRecordValue("NodeID", text); !id.empty())
        quvavr::SetNodeText(node, "VemoNum", id);
    if (const std::string group = GetRecordValue("groupid", text); !group.empty()) {
        const int index = ParseInt(group);
        NodeGroupList& groups = build.target.document.nodeGroupList;
        // The groups must already be in the document, since none is made here. A number that is
        // negative or beyond the list leaves the object ungrouped.
        if (index >= 0 && static_cast<std::size_t>(index) < groups.size()) {
            auto& members = groups[static_cast<std::size_t>(index)]->nodes;
            // The group's head goes in front of members added earlier, so it is the first member
            // whatever order the records come in.
            if (GetRecordValue("ghead", text) == "1")
                members.insert(members.begin(), node);
            else
                members.push_back(node);
        }
    }
    if (GetRecordValue("flip", text) == "1")
        quvavr::SetNodeFlip(node, 1);
    std::string info = record.info;
    const std::string sn = GetRecordValue("sn", text);
    const std::string title = GetFileBaseName(file);
    if (!info.empty()) {
        if (const std::string name = GetRecordValue(protocol::keys::PartsName, info); !name.empty())
            quvavr::SetNodeText(node, "Info", info);
        if (const std::string excludes = GetRecordValue("excludes", info); !excludes.empty()) {
            // The excluded parts are kept out of the sizing only when the plan height, rounded to
            // whole mm, equals the third number of the product's specs. With specs "800*600*2100"
            // a height of 21 units gives 2100 and matches; a height of 20 does not.
            const int specHeight = static_cast<int>(ParseStarTriple(GetRecordValue(protocol::keys::PartsSpecs, info)).Z);
            if (specHeight > 0 && RoundHalfUp(protocol::SceneToMm<double>(record.height)) == specHeight)
                SetNodeSizeExcluding(*node, {record.width, record.height, record.length}, excludes);
        }
        const std::string type = GetRecordValue(protocol::keys::PartsTypeName, info);
        if (title.ends_with("门") || title.ends_with("窗") || GetRecordValue(protocol::keys::PartsName, info).ends_with("门")
            || GetRecordValue(protocol::keys::PartsName, info).ends_with("窗"))
            quvavr::SetNodeKind(node, NodeKindOpening);
        // This comes after the door and window test, so a product whose type mentions "吊顶" ends as
        // a ceiling even if its name ends like a door's.
        if (Contains(type, "吊顶"))
            quvavr::SetNodeKind(node, NodeKindCeiling);
        // The lamp's height is divided by the node's scale, so this has to follow the sizing
        // above.
        AddLampLight(build, node, record, title);
        if (Contains(type, "灯") || Contains(GetRecordValue(protocol::keys::PartsName, info), "灯"))
            for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
                // A lamp that cast shadows would block the light placed inside or just below it.
                material.CastShadow = false;
                const irr::video::SColor glow = material.EmissiveColor;
                // Only near-white glow counts, with every channel at 190 or more: (200, 200, 200)
                // lights itself, (255, 255, 180) does not.
                if (glow.getRed() >= 0xbe && glow.getGreen() >= 0xbe && glow.getBlue() >= 0xbe)
                    material.SelfIllumination = true;
            }
    } else if (!sn.empty()) {
        // Without product data the serial stands in as both product name and number, so the node
        // still carries an "Info" record.
        quvavr::SetNodeText(node, "Info", "PartsName=" + sn + "&PartsNumber=" + sn + "&SalesName=Marvessa");
    }
    // A .qvm file of the same name beside the model means that no shadow node is attached.
    if (!IsFile(GetFolderPart(path) + "\\" + GetFileBaseName(path) + ".qvm"))
        AttachShadowNode(node, 1);
    DressOpening(build, record, *node);
    if (build.target.document.sceneMode == 3)
        DressFireModel(build, path, title);
}

}  // namespace lib3d
