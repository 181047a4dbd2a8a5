// A stand-in's saved record: the piece's own record with what the user changed on the stand-in.
#include "lib3d/scenetext/StandInRecords.h"

#include "lib3d/records/RecordText.h"
#include "lib3d/scene/models/StandInNodes.h"
#include "lib3d/scenetext/SceneTextLookups.h"
#include "lib3d/scenetext/SceneTextNodeWriter.h"
#include "lib3d/scenetext/SceneTextRecords.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "quvavr/NodeFields.h"

namespace lib3d {
namespace {

// Takes the pair named exactly `key` out of the record, with the "&" that joins it.
void RemoveStandInPair(std::string& record, std::string_view key)
{
    // The "=" belongs to the search text, so a longer key that begins the same does not match:
    // "flip" leaves "flipside=2" alone.
    const std::string pair = std::string(key) + "=";
    if (record.starts_with(pair)) {
        // The first pair has no "&" before it, so the one after it goes instead: "flip=1&info=x"
        // becomes "info=x". When it is the only pair, the record ends up empty.
        const std::size_t end = record.find('&');
        record.erase(0, end == std::string::npos ? std::string::npos : end + 1);
        return;
    }
    const std::size_t at = record.find("&" + pair);
    if (at == std::string::npos)
        return;
    const std::size_t end = record.find('&', at + 1);
    // Erases from the joining "&" up to, but not including, the next one. In "a=1&flip=1&b=2" the
    // pair starts at 3 and the next "&" is at 10, so 7 characters go and "a=1&b=2" stays.
    record.erase(at, end == std::string::npos ? std::string::npos : end - at);
}

void SetOrRemoveStandInPair(std::string& record, std::string_view key, std::string_view value)
{
    if (value.empty())
        RemoveStandInPair(record, key);
    else
        SetRecordValueInPlace(key, value, record);
}

}  // namespace

std::string StandInValues(const irr::scene::ISceneNode& node)
{
    std::string values;
    const auto add = [&values](std::string_view key, std::string_view value) {
        if (!values.empty())
            values += '&';
        values += key;
        values += '=';
        values += value;
    };
    for (const auto& [key, value] : NodePlacementValues(node))
        add(key, value);
    // A node that is not flipped still gets the key, with an empty value. Without it the loop in
    // BuildStandInRecord would never see that a flip was undone, and the old "flip=1" would stay
    // in the record.
    add("flip", quvavr::GetNodeFlip(&node) == 1 ? "1" : "");
    // BuildStandInRecord splits this text at "&", so a bare one inside a value would end its pair
    // early.
    add("info", protocol::PackProductRecord(quvavr::GetNodeText(&node, "Info")));
    add("qv2dname", quvavr::GetNodeText(&node, "Qv2dName"));
    return values;
}

std::string BuildStandInRecord(const SceneWrite& scene, const SceneTextLookups& lookups, irr::scene::ISceneNode& node)
{
    std::string record = StandInRecord(&node);
    const std::string start = StandInValuesAtStart(&node);
    const std::string now = StandInValues(node);
    for (const std::string& pair : SplitByDelimiter(now, "&")) {
        const std::size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const std::string value = pair.substr(equals + 1);
        // The comparison is with the values at the start, not with the record, so a pair the user
        // left alone keeps the exact text it was read with. With "flip=1" at the start and "flip="
        // now, the pair is taken out.
        if (value != GetRecordValueExact(key, start))
            SetOrRemoveStandInPair(record, key, value);
    }
    // Written whether or not it changed, and after the loop, so the node's present identity
    // replaces the one read with the record.
    SetRecordValueInPlace("NodeID", platform::text::FormatInt(SceneNodeIdentity(scene.engine, &node)), record);
    // A negative group means the node is in none; group 0 is a real group.
    if (const SceneTextLookups::GroupSlot slot = lookups.GroupOf(&node); slot.group >= 0) {
        SetRecordValueInPlace("groupid", platform::text::FormatInt(slot.group), record);
        // Only the head carries the mark. A member that is not the head loses "ghead" only where
        // it reads "1"; another value stays as it was read.
        if (slot.head)
            SetRecordValueInPlace("ghead", "1", record);
        else if (GetRecordValueExact("ghead", record) == "1")
            RemoveStandInPair(record, "ghead");
    } else {
        RemoveStandInPair(record, "groupid");
        RemoveStandInPair(record, "ghead");
    }
    return record;
}

}  // namespace lib3d
