// The scene description walk: settings, common keys and the dispatch by kind.
#include "lib3d/scene/walk/SceneDescription.h"

#include "lib3d/records/GlobalState.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/walk/SceneBuildFinish.h"
#include "lib3d/scene/SceneCoordinates.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"

#include <algorithm>

namespace lib3d {

// Turns a plan's description text into scene objects. The text is split at "!", and each non-empty
// record first has its scene-wide settings applied, then is parsed into common fields and handed
// on by its kind. Settings gather in the build context, so one given in a record holds for that
// record's own object and those after it, not for objects built earlier. Each walk first resets
// these settings, the name changes and the two kept settings texts. The global below mirrors one
// setting for code that has no build context at hand.
int MatLightByLast = 0;

namespace {

using platform::text::ParseInt;

float Number(std::string_view key, std::string_view record)
{
    return static_cast<float>(ParseRecordNumber(GetRecordValue(key, record)));
}


// The scene-setting keys, in their order; each but "qv3dfilepath" only when it has a value.
void ApplySceneSettings(SceneDescriptionBuild& build, std::string_view record)
{
    // These keys are looked for in every non-empty record, object records included, so a later
    // record with a value overrides an earlier one.
    DescriptionSettings& settings = build.settings;
    // The key's presence is tested, not its value: a path given as empty still fills the optional,
    // which tells it from a path never mentioned.
    if (record.find("qv3dfilepath=") != std::string_view::npos)
        settings.scenePath = GetRecordValue("qv3dfilepath", record);
    // An absent key and an empty value are treated alike, so neither disturbs what an earlier
    // record set.
    const auto apply = [record](std::string_view key, const auto& action) {
        const std::string value = GetRecordValue(key, record);
        if (!value.empty())
            action(value);
    };
    apply("wireState", [&](const std::string& v) { build.target.document.wireState = ParseInt(v); });
    apply("QvpWord", [&](const std::string& v) { settings.packagePassword = v; });
    apply("JiFangTopState", [&](const std::string& v) { settings.rooms.slabAboveState = ParseInt(v); });
    apply("JiFangBottomState", [&](const std::string& v) { settings.rooms.slabBelowState = ParseInt(v); });
    apply("RoomCount", [&](const std::string& v) { settings.roomCount = ParseInt(v); });
    // Heights and edge sizes come in millimetres and are kept in scene units: 2800 becomes 28.
    apply("VombZpos", [&](const std::string& v) {
        build.target.document.ceilingEdgeHeight = protocol::MmToScene(static_cast<float>(ParseRecordNumber(v)));
    });
    apply("VombEdge", [&](const std::string& v) { build.target.document.ceilingEdgeMode = ParseInt(v); });
    apply("EdgeFile", [&](const std::string& v) { settings.rooms.edgeFile = v; });
    apply("EdgeWidth", [&](const std::string& v) {
        settings.rooms.edgeWidth = protocol::MmToScene(static_cast<float>(ParseRecordNumber(v)));
    });
    apply("EdgeHeight", [&](const std::string& v) {
        settings.rooms.edgeHeight = protocol::MmToScene(static_cast<float>(ParseRecordNumber(v)));
    });
    // The settings and the global keep the number as given, while the target's flag is true for
    // exactly 1; a value of 2 leaves it false.
    apply("MatLightByLast", [&](const std::string& v) {
        settings.matLightByLast = ParseInt(v);
        MatLightByLast = settings.matLightByLast;
        build.target.matLightByLast = settings.matLightByLast == 1;
    });
    apply("OutLightState", [&](const std::string& v) { settings.outLightState = ParseInt(v); });
    apply("SpaceType", [&](const std::string& v) { settings.spaceType = ParseInt(v); });
    // The low byte is repeated over three channels as a grey: 200 (0xc8) gives 0xc8c8c8. Higher
    // bits are dropped, so 256 gives 0.
    apply("WallLight", [&](const std::string& v) {
        WallLightColour = static_cast<std::uint32_t>(ParseInt(v) & 0xff) * 0x010101u;
    });
    apply("SunLight", [&](const std::string& v) { settings.sunLight = ParseInt(v); });
    // The names start empty with each walk, but the document's group list is only appended to
    // here, so an index into one need not fit the other.
    apply("GroupArray", [&](const std::string& v) {
        const TextList names = SplitByDelimiter(v, ",");
        for (irr::u32 i = 0; i < names.size(); ++i) {
            settings.groupNames.push_back(names[i]);
            build.target.document.nodeGroupList.push_back(NewNodeGroup(names[i]));
        }
    });
}

// A later record replaces the kept text whole, yet a background colour it lacks stays as set
// before. The text matters beyond this walk: while it is non-empty, the material restore leaves
// structure nodes alone.
void KeepSceneSettingsRecord(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    build.target.document.globalSettingsText = record.text;
    if (!GetRecordValue("gEmissive", record.text).empty())
        build.settings.modelEmissive = static_cast<std::uint32_t>(ParseInt(GetRecordValue("Emissive", record.text)));
    const std::string back = GetRecordValue("BackColor", record.text);
    if (!back.empty())
        build.settings.backgroundColour = static_cast<std::uint32_t>(ParseInt(back));
}

// The first matching test wins, so order matters. "多义线" must be tried before the broader "线",
// which builds nothing, and the "file" key is looked at only after the named kinds. A record
// without a name has an empty kind and ends here, its settings already applied.
void Dispatch(SceneDescriptionBuild& build, const DescriptionRecord& record)
{
    const std::string_view kind = record.kind;
    if (kind == "GsetData")
        KeepSceneSettingsRecord(build, record);
    else if (kind == "GceilData")
        build.target.document.ceilingSettingsText = record.text;
    else if (kind.starts_with("整体衣柜"))
        build.target.services.AddComposition(ReadCompositionRecord(record));
    else if (kind.starts_with("地面"))
        BuildRoomRecord(build.target, build.settings.rooms, record.text);
    else if (Contains(kind, "多义线"))
        BuildPolylineObject(build, record);
    else if (kind.starts_with("圆形吊顶"))
        BuildCircularCeiling(build, record);
    else if (kind.starts_with("多义墙"))
        BuildPolylineWall(build, record);
    else if (kind.starts_with("自由墙"))
        BuildFreeWall(build, record);
    else if (Contains(kind, "标注") || Contains(kind, "线") || kind.empty())
        return;
    else if (kind == "DWG图块" || kind == "SWF图块" || kind == "PNG图块" || !GetRecordValue("file", record.text).empty())
        BuildModelObject(build, record);
    else
        BuildPlanObject(build, record);
}

}  // namespace

DescriptionRecord ReadDescriptionRecord(std::string_view text, std::string_view moduleFolder)
{
    DescriptionRecord record;
    record.text = std::string(text);
    record.name = GetRecordValue("name", text);
    // "地面#12" gives "地面"; without a "#" the find returns npos and the whole name is the kind.
    record.kind = record.name.substr(0, record.name.find('#'));
    record.planName = GetRecordValue("qv2dname", text);
    if (record.planName.empty())
        record.planName = record.name;
    record.oldName = GetRecordValue("oldname", text);
    record.info = protocol::UnpackProductRecord(GetRecordValue("info", text));
    record.bitmap = GetRecordValue("bitmap", text);
    // A bare name such as "6" becomes "\media\6.jpg" under the module folder; a name with a dot is
    // kept as written.
    if (!record.bitmap.empty() && record.bitmap.find('.') == std::string::npos)
        record.bitmap = std::string(moduleFolder) + "\\media\\" + record.bitmap + ".jpg";
    // The plan's x is mirrored, its y becomes scene z and its height scene y: (100, 50, 2800)
    // gives x -20, z 10 and elevation 28.
    const irr::core::vector3df at =
        PlacementToScene({Number("xpos", text), Number("ypos", text), Number("zpos", text)});
    record.x = at.X;
    record.z = at.Z;
    record.elevation = at.Y;
    // Width and length are in plan units but height is in millimetres, hence two conversions: 100
    // and 2800 become 20 and 28.
    record.width = protocol::PlanUnitsToScene(Number("width", text));
    record.length = protocol::PlanUnitsToScene(Number("length", text));
    record.height = protocol::MmToScene(Number("zheight", text));
    record.rawRotation = Number("rot", text);
    // The half turn is added without wrapping, so a rot of 270 gives 450.
    record.rotation = record.rawRotation + 180.0f;
    return record;
}

// Units are mixed on purpose of the target type: the position stays in scene units, while the
// sizes are in millimetres, with "zheight" passed on unconverted. The rotation is the raw "rot",
// without the half turn, and the plan length becomes the depth.
CompositionRecord ReadCompositionRecord(const DescriptionRecord& record)
{
    const std::string_view text = record.text;
    return {.planName = record.planName,
            .xmlFile = GetRecordValue("XmlFile", text),
            .position = {record.x, record.elevation, record.z},
            .rotation = Number("rot", text),
            .width = protocol::PlanUnitsToMm<double>(Number("width", text)),
            .height = Number("zheight", text),
            .depth = protocol::PlanUnitsToMm<double>(Number("length", text))};
}

void NamePlanNode(SceneDescriptionBuild& build, irr::scene::ISceneNode* node, const DescriptionRecord& record)
{
    quvavr::SetNodeText(node, "Qv2dName", record.planName);
    // Kept without the fallback to the whole name: an empty text here is what lets the restore
    // look the node up by its record id.
    quvavr::SetNodeText(node, RecordNameText, GetRecordValue("qv2dname", record.text));
    if (!record.oldName.empty())
        build.target.nameChangeList.push_back({node, record.oldName});
}

void WalkSceneDescription(SceneDescriptionBuild& build, std::string_view text)
{
    // Clearing comes before the empty-text return, so an empty description also leaves nothing of
    // the previous walk in these fields.
    build.target.nameChangeList.clear();
    build.target.document.globalSettingsText.clear();
    build.target.document.ceilingSettingsText.clear();
    build.settings = DescriptionSettings{};
    MatLightByLast = 0;
    build.target.matLightByLast = false;
    if (text.empty())
        return;
    // Media paths are found once per build: every free wall asks for the same end pieces.
    const platform::fs::ResolveCache resolvedPaths;
    const TextList records = SplitByDelimiter(text, "!");
    const std::size_t count = records.size();  // empty records too: each gets its event
    for (std::size_t i = 0; i < count; ++i) {
        // Posted before the empty check, so skipped records advance the progress too. Multiplying
        // before dividing keeps the integer steps: three records give 0, 33 and 66.
        build.target.services.PostHostCommand(protocol::LoadProgressText(static_cast<long long>(i * 100 / count)));
        const std::string& record = records[i];
        if (record.empty())
            continue;
        // Settings go first because the builders called by the dispatch read them, as the room
        // builder does with the slab states and edge section.
        ApplySceneSettings(build, record);
        Dispatch(build, ReadDescriptionRecord(record, build.target.moduleFolder));
    }
    // Each event tells how far the walk got before a record; without this one a host's progress
    // stops short of the end (at 94 for 17 records), as the saved-scene loads never do.
    build.target.services.PostHostCommand(protocol::LoadProgressText(100));
}

}  // namespace lib3d
