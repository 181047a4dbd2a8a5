// The editor's reactions to the host's object commands (copy, mirror, turn, move, array, align,
// order, freeze, colour, font, the object panel's values, delete, the door and window and the
// select by name answers) and what it tells the host of the selection.
#include "planmovie/model/Colour.h"
#include "planmovie/model/ObjectEdits.h"
#include "planmovie/model/PartRecord.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/WallOpenings.h"
#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "planmovie/tools/PlacePartTool.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace planmovie {

namespace {

// 500 mm over 25 units makes one plan unit 20 mm.
constexpr PlanPoint CopyOffset{25, 25};  // plan units: 500 mm right and down

// Maps each panel variable to the field it edits. HandleObjects searches this table last, after
// its named branches.
constexpr std::pair<std::string_view, ValueField> ValueCommands[] = {
    {protocol::movie::LengthValue, ValueField::Length}, {protocol::movie::WidthValue, ValueField::Width},
    {protocol::movie::HeightValue, ValueField::Height}, {protocol::movie::RotateValueCommand, ValueField::Rotation},
    {protocol::movie::XposValue, ValueField::X},        {protocol::movie::YposValue, ValueField::Y},
    {protocol::movie::ZposValue, ValueField::Z},
};

// Accepts up to ten full turns either way, so 3600 passes and 3601 is refused. The empty result
// lets the caller report the value instead of turning by 0.
std::optional<double> Degrees(const std::string& value)
{
    double degrees = 0;
    if (!platform::text::TryParseDouble(value, degrees) || std::fabs(degrees) > 3600)
        return std::nullopt;
    return degrees;
}

}  // namespace

// Walks the selection from its end and skips ids the document no longer holds. With 4, 7 and 9
// selected and 9 gone, the answer is object 7; null means that none is left.
const PlanObject* PlanMovieWidget::CurrentObject() const
{
    // The object picked last stands for the selection.
    for (auto id = selection.Ids().rbegin(); id != selection.Ids().rend(); ++id)
        if (const PlanObject* object = document.Find(*id))
            return object;
    return nullptr;
}

// Maps the object's bounds from plan units to control pixels. The aligned rectangle rounds
// outwards, so edges at 10.2 and 20.7 become 10 and 21 and no part of the object is cut off. An
// object with empty bounds has no area to give.
std::optional<QRect> PlanMovieWidget::SelectionArea() const
{
    const PlanObject* object = CurrentObject();
    if (!object || object->shape.bounds.Empty())
        return std::nullopt;
    const PlanRect& b = object->shape.bounds;
    return view->Viewport().ToControl().mapRect(QRectF(b.left, b.top, b.Width(), b.Height())).toAlignedRect();
}

std::string PlanMovieWidget::ObjectNow() const
{
    const PlanObject* object = CurrentObject();
    return object ? std::string(object->Name()) : std::string("null");
}

// Two kinds of nothing must stay apart: no value means that the name is not handled here, while an
// empty string means that the variable is known but has nothing to tell, such as a font with no
// object selected.
std::optional<QString> PlanMovieWidget::ReadObjectVariable(const std::string& name) const
{
    using namespace protocol::movie;
    // Passes the length explicitly, because a string_view need not end in a zero byte.
    const auto text = [](std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); };
    const PlanObject* object = CurrentObject();
    if (name == protocol::movie::ObjectNow)
        return text(ObjectNow());
    if (name == protocol::movie::ModuleObject) {
        const PlanObject* module = CurrentModule();
        return module ? text(module->PlanName()) : QString();
    }
    if (name == ElementName) {
        // The cast gives null unless the tool in use is the part placing tool, and the name is
        // then reported as empty.
        const auto* placing = dynamic_cast<const PlacePartTool*>(&tools.Active());
        return text(placing ? placing->ElementName() : std::string());
    }
    if (name == CurrentColour) {
        const auto colour = object ? ObjectColour(*object) : std::nullopt;
        return colour ? QString::number(*colour) : QString();
    }
    if (name == FontName || name == FontSize || name == FontColour || name == FontItalic) {
        // The four font variables share this guard, so the record is read only for an object that
        // has a font.
        if (!object || !HasFont(*object))
            return QString();
        const protocol::PlanRecord& r = object->record;
        if (name == FontName)
            return text(r.FreeText("fontname"));
        return text(r.Value(name == FontSize ? "fontsize" : name == FontColour ? "fontcolor" : "fontitalic"));
    }
    return std::nullopt;
}

// Tells the host about the object picked last, or to close its panel when none is left. Change the
// selection before calling, since the message is built from what is selected at that moment.
void PlanMovieWidget::SelectionChanged()
{
    if (const PlanObject* object = CurrentObject())
        Raise(protocol::movie::PartsMessage, PartsMessageText(*object));
    else
        Raise(protocol::movie::CloseFormpop);
}

// Works from the id it is given and not from the selection. An id that finds no object, such as 0
// for an empty spot, sends the word "null" in place of a record.
void PlanMovieWidget::ShowContextMenu(ObjectId id)
{
    const PlanObject* object = document.Find(id);
    Raise(protocol::movie::RightMenu, object ? object->record.Text() : std::string_view("null"));
}

// One editor serves two cases: an id that finds an object edits that object's words at its centre,
// and any other id starts a new text at the top left of the event's rectangle.
void PlanMovieWidget::EditText(const ToolEvent& event)
{
    const PlanObject* text = document.Find(event.id);
    const PlanPoint at = text ? text->shape.box.centre : PlanPoint{event.rect.left, event.rect.top};
    const QString initial = text ? QString::fromStdString(text->record.FreeText("text")) : QString();
    const ObjectId id = text ? text->id : 0;
    // The callback holds the id and not the object pointer, because the plan may change before the
    // words come back. An id of 0 marks a new text.
    view->EditText(at, initial, [this, at, id](const QString& words) {
        const std::string typed = words.toStdString();
        if (id) {
            SetObjectText(document, undo, id, typed);
            return;
        }
        // A result of 0 means that no object was added, and the selection then stays as it was.
        if (const ObjectId added = AddTextObject(document, undo, at, typed)) {
            selection.Set({added});
            SelectionChanged();
        }
    });
}

// Keeps the list that was sent, because the answer is only a position in it. HandleObjects reads
// the chosen ids from this copy.
void PlanMovieWidget::AskSelectByName()
{
    nameList = SelectByNameList(document);
    Raise(protocol::movie::SelectByName, nameList.text);
}

// False means that the name was not taken. ObjectProperties can also give false, when the current
// object is neither an opening nor an underlay. Refused edits still return true, after their
// message has been raised.
bool PlanMovieWidget::HandleObjects(const std::string& name, const std::string& value)
{
    using namespace protocol::movie;
    std::string message;
    // Taken once at the start, so the list still holds the old selection after a branch has
    // replaced or cleared it.
    const std::vector<ObjectId> ids = SelectedIds();
    if (name == ObjectProperties) {
        const PlanObject* object = CurrentObject();
        if (object && IsOpening(*object)) {
            // Remembered for the dialog's answer, which may come without a target and after the
            // selection has moved on.
            windoorTarget = object->id;
            Raise(WindoorProp, OpeningDialogRecord(document, *object));
        } else if (object && IsUnderlay(*object)) {
            Raise(MapScale);
        } else {
            return false;  // rooms, walls and floors have their own dialogs
        }
    } else if (name == WindoorPropAnswer) {
        // The dialog leaves out the target when the width changed: the opening that asked is meant.
        const auto named = FindByPlanName(document, protocol::PlanRecord::Parse(value).Value("target"));
        const auto target = named ? named : windoorTarget;
        // With no target the edit is not tried and the message stays empty, which is how the
        // general request to select an opening gets chosen.
        if (!target || !ApplyOpeningAnswer(document, undo, *target, value, message))
            Raise(ShowMessage, message.empty() ? "请先选择一个门窗。" : message);
    } else if (name == SelByNameAnswer) {
        int index = -1;
        if (platform::text::TryParseInt(value, index) && index >= 0
            && static_cast<std::size_t>(index) < nameList.entries.size()) {
            // The plan may have changed since the list was sent, so ids that no longer exist are
            // left out.
            std::vector<ObjectId> chosen;
            for (const ObjectId id : nameList.entries[static_cast<std::size_t>(index)])
                if (document.Find(id))
                    chosen.push_back(id);
            selection.Set(std::move(chosen));
            SelectionChanged();
        }
    } else if (name == CopyObject) {
        // The copies become the selection, so repeating the command steps onwards: the second copy
        // lies 50 units right and down of the first original.
        const std::vector<ObjectId> copies = CopyObjects(document, undo, ids, CopyOffset);
        if (!copies.empty()) {
            selection.Set(copies);
            SelectionChanged();
        }
    } else if (name == RotateCommand) {
        // The qualifier is needed: the protocol names brought in above also hold a RotateObjects,
        // and the bare name would be ambiguous.
        planmovie::RotateObjects(document, undo, ids, 90, false);
    } else if (name == RotateDoor) {
        // Only the doors, windows and openings among the selected objects get the half turn; the
        // others stay as they are.
        std::vector<ObjectId> openings;
        for (const ObjectId id : ids)
            if (const PlanObject* object = document.Find(id); object && IsOpening(*object))
                openings.push_back(id);
        planmovie::RotateObjects(document, undo, openings, 180, false);
    } else if (name == Mirror || name == MirrorY) {
        if (!MirrorObjects(document, undo, ids, name == MirrorY))
            Raise(ShowMessage, "只能镜像门窗和图块。");
    } else if (name == GoTop || name == GoBack) {
        ReorderObjects(document, undo, ids, name == GoTop);
    } else if (name == Freeze) {
        // The selection is dropped afterwards, so that the host's panel does not stay open on
        // objects that are now frozen.
        FreezeObjects(document, undo, ids);
        if (!ids.empty()) {
            selection.Clear();
            SelectionChanged();
        }
    } else if (name == protocol::movie::RotateObjects || name == RotateAll) {
        const auto degrees = Degrees(value);
        // Ids of the whole plan, used for RotateAll only; the other command turns the selection.
        std::vector<ObjectId> all;
        for (const PlanObject& object : document.Objects())
            all.push_back(object.id);
        if (degrees)
            planmovie::RotateObjects(document, undo, name == RotateAll ? all : ids, *degrees, true);
        else
            Raise(ShowMessage, "旋转角度不合法。");
    } else if (name == MoveObject) {
        const protocol::PlanRecord offset = protocol::PlanRecord::Parse(value);
        double dx = 0, dy = 0;
        // Both offsets must parse and lie within 1e8 either way, or nothing moves. Written as "at
        // most", the test also refuses a value that is not a number, since such a comparison is
        // false.
        if (platform::text::TryParseDouble(offset.Value("offsetx"), dx) && platform::text::TryParseDouble(offset.Value("offsety"), dy)
            && std::fabs(dx) <= 1e8 && std::fabs(dy) <= 1e8)
            MoveObjects(document, undo, ids, dx, dy);
        else
            Raise(ShowMessage, "移动距离不合法。");
    } else if (name == ArrayObject) {
        if (!ArrayCopy(document, undo, ids, value, message))
            Raise(ShowMessage, message);
    } else if (name == SetAlign) {
        if (!AlignObjects(document, undo, ids, value, message))
            Raise(ShowMessage, message);
    } else if (name == SetColour) {
        if (const auto colour = ParseHostColour(value))
            SetObjectColour(document, undo, ids, *colour);
        else
            Raise(ShowMessage, "颜色不合法。");
    } else if (name == Font) {
        if (!SetObjectFont(document, undo, ids, value, message))
            Raise(ShowMessage, message);
    } else if (name == Delete) {
        // Any value other than "1" counts as handled but deletes nothing.
        if (value == "1" && !ids.empty()) {
            DeleteObjects(document, undo, ids);
            selection.Clear();
            SelectionChanged();
        }
    } else {
        for (const auto& [variable, field] : ValueCommands) {
            if (name != variable)
                continue;
            // The panel names the object it edits by its name (`Object_Change`).
            const auto changed = lastValues.find(ObjectChange);
            // With no name sent by the panel, the name of the current object is used.
            const std::string target = changed == lastValues.end() ? ObjectNow() : changed->second;
            // The search runs through to the end, so of several objects with the same name the
            // last one in the document's order is edited. An empty name matches none.
            const PlanObject* object = nullptr;
            for (const PlanObject& candidate : document.Objects())
                if (!target.empty() && candidate.Name() == target)
                    object = &candidate;
            if (!object || !SetObjectValue(document, undo, object->id, field, value, message))
                Raise(ShowMessage, message.empty() ? "请先选择物体。" : message);
            return true;
        }
        return false;
    }
    return true;
}

}  // namespace planmovie
