// Reports of objects to the host.
#include "planmovie/model/ObjectReport.h"

#include "planmovie/model/Colour.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanWall.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/ProductRecord.h"
#include "protocol/Units.h"

#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace planmovie {

namespace {

using platform::text::FormatGeneral;
using platform::text::FormatInt;


// Reads plan objects and turns them into figures and `&`-joined text for the host, changing
// neither objects nor document. FiguresOf is the base: it picks the best source of size and place
// an object has, and PartsMessageText writes those figures out through TidyText with the object's
// identity and product pairs. ColourKey chooses the record key that ObjectColour then reads.
// SelectByNameList walks the whole document and builds its text and its id lists in step.
std::string TidyText(double value)
{
    // Scaling by 100 before rounding keeps two decimals: 1234.567 becomes 123456.7, then 123457,
    // then 1234.57.
    return FormatGeneral(std::round(value * 100) / 100);
}

namespace keys = protocol::keys;

// The product's pairs the host shows, in its order.
constexpr protocol::RecordRow<protocol::ProductRecord> ProductRows[] = {
    protocol::ProductRow(keys::PartsId),       protocol::ProductRow(keys::PartsName),
    protocol::ProductRow(keys::PartsNumber),   protocol::ProductRow(keys::PartsTypeName),
    protocol::ProductRow(keys::PartsSpecs),    protocol::ProductRow(keys::PartsPrice),
    protocol::ProductRow(keys::SalesName),     protocol::ProductRow(keys::PicPath),
};

}  // namespace

// Height and z come straight from the record for every object. The rest comes from the first
// source that fits: the box, then a straight wall's axis, then the bounds.
ObjectFigures FiguresOf(const PlanObject& object)
{
    ObjectFigures f;
    const protocol::PlanRecord& r = object.record;
    f.height = r.Number("zheight");
    f.z = r.Number("zpos");
    if (object.shape.hasBox) {
        const PlanBox& box = object.shape.box;
        f.width = protocol::PlanUnitsToMm(box.width);
        f.length = protocol::PlanUnitsToMm(box.length);
        f.x = protocol::PlanUnitsToMm(box.centre.x);
        f.y = protocol::PlanUnitsToMm(box.centre.y);
        f.rotation = box.rotation;
        return f;
    }
    // An arc wall has no single direction, so it falls through to its bounds and keeps rotation 0.
    if (const auto wall = ReadWall(object); wall && !wall->Arc()) {
        f.width = protocol::PlanUnitsToMm(wall->Length());
        f.length = protocol::PlanUnitsToMm(wall->thickness);
        f.x = protocol::PlanUnitsToMm((wall->start.x + wall->end.x) / 2);
        f.y = protocol::PlanUnitsToMm((wall->start.y + wall->end.y) / 2);
        // The direction runs from start to end, so swapping the ends turns it by 180: a wall from
        // (0,0) to (0,10) gives 90, the reverse gives -90.
        f.rotation = std::atan2(wall->end.y - wall->start.y, wall->end.x - wall->start.x) * 180 / std::numbers::pi;
        return f;
    }
    const PlanRect& b = object.shape.bounds;
    // With empty bounds, width, length, x and y stay 0.
    if (!b.Empty()) {
        f.width = protocol::PlanUnitsToMm(b.Width());
        f.length = protocol::PlanUnitsToMm(b.Height());
        f.x = protocol::PlanUnitsToMm((b.left + b.right) / 2);
        f.y = protocol::PlanUnitsToMm((b.top + b.bottom) / 2);
    }
    return f;
}

std::string PartsMessageText(const PlanObject& object)
{
    const ObjectFigures f = FiguresOf(object);
    std::string text = "objname=" + std::string(object.Name()) + "&objtype=" + std::string(object.record.Value("type"))
                       + "&width=" + TidyText(f.width) + "&length=" + TidyText(f.length) + "&height=" + TidyText(f.height)
                       + "&xpos=" + TidyText(f.x) + "&ypos=" + TidyText(f.y) + "&zpos=" + TidyText(f.z) + "&zrot=" + TidyText(f.rotation);
    if (object.record.Has("NodeID"))
        text += "&NodeID=" + std::string(object.record.Value("NodeID"));
    const protocol::ProductRecord product =
        protocol::ReadProductRecord(protocol::UnpackProductRecord(object.record.Value("info")));
    // The separator is added only with product text behind it, so the message never ends in a bare
    // `&`.
    if (const std::string shown = protocol::WriteRows<protocol::ProductRecord>(product, ProductRows); !shown.empty())
        text += "&" + shown;
    return text;
}

std::string_view ColourKey(const PlanObject& object)
{
    const std::string_view kind = KindName(object.Name());
    // The name is searched for these words anywhere in its kind, while "文字" below must match the
    // kind exactly.
    if (object.kind == PlanKind::FreeWall || object.kind == PlanKind::PolylineWall
        || kind.find("直墙") != std::string_view::npos || kind.find("方柱") != std::string_view::npos)
        return "wbmpc";
    if (kind == "文字")
        return "fontcolor";
    return "col";
}

std::optional<std::uint32_t> ObjectColour(const PlanObject& object)
{
    int value = 0;
    // A missing, unreadable or negative number counts as no colour. The Windows value holds red in
    // its low byte, so 255 comes back as 0xFF0000.
    if (!platform::text::TryParseInt(object.record.Value(ColourKey(object)), value) || value < 0)
        return std::nullopt;
    return RgbFromWindows(static_cast<std::uint32_t>(value)) & 0xffffff;
}

bool HasFont(const PlanObject& object)
{
    const std::string_view kind = KindName(object.Name());
    return kind == "文字" || kind.find("标注") != std::string_view::npos;
}

NameList SelectByNameList(const PlanDocument& document)
{
    NameList list;
    std::map<std::string, int, std::less<>> rooms;  // wizard room -> its entry number
    // Appends one record to the text and one id list to `entries` and returns the new entry's
    // number. The number is taken from the list's size before the push, which keeps entry N at
    // `entries[N - 1]`.
    const auto add = [&](std::string_view name, std::string_view file, int parent, std::vector<ObjectId> ids) {
        const std::string n = FormatInt(static_cast<long long>(list.entries.size()) + 1);
        if (!list.text.empty())
            list.text += '!';
        list.text += "name" + n + "=" + std::string(name) + "&file" + n + "=" + std::string(file) + "&visible" + n
                     + "=true&parent" + n + "=" + FormatInt(parent);
        list.entries.push_back(std::move(ids));
        return static_cast<int>(list.entries.size());
    };
    for (const PlanObject& object : document.Objects()) {
        if (object.Name().empty() || object.kind == PlanKind::SceneData)
            continue;
        const std::string_view room = object.record.Value(ParentKey);
        int parent = 0;
        if (!room.empty()) {
            auto found = rooms.find(room);
            if (found == rooms.end()) {
                std::vector<ObjectId> members;
                // All members are gathered when the first one is met, so the room's entry also
                // holds objects that come later in the document. For A without a room, then B and
                // C in room R, the entries are A, R, B, C with parents 0, 0, 2, 2.
                for (const PlanObject& member : document.Objects())
                    if (member.record.Value(ParentKey) == room)
                        members.push_back(member.id);
                found = rooms.emplace(std::string(room), add(room, "", 0, std::move(members))).first;
            }
            parent = found->second;
        }
        (void)add(object.Name(), object.record.Value("file"), parent, {object.id});
    }
    return list;
}

}  // namespace planmovie
