// The editor's reactions to the outline dialog's edits, section answers and the ceiling module
// commands.
#include "planmovie/model/CeilingModules.h"
#include "planmovie/model/PlanNames.h"
#include "planmovie/model/PlanOutlines.h"
#include "protocol/MovieNames.h"
#include "planmovie/protocol/PlanMovieWidget.h"
#include "platform/text/Numbers.h"

namespace planmovie {

namespace {

// Refuses infinite and not-a-number values as well as unreadable text, so that neither reaches a
// coordinate or a gap.
std::optional<double> OutlineNumber(std::string_view value)
{
    double number = 0;
    if (!platform::text::TryParseDouble(value, number) || !std::isfinite(number))
        return std::nullopt;
    return number;
}

}  // namespace

// Only the object picked last is looked at: a module selected earlier does not count when
// something else was picked after it.
const PlanObject* PlanMovieWidget::CurrentModule() const
{
    const PlanObject* object = CurrentObject();
    return object && IsModule(*object) ? object : nullptr;
}

// First step of an exchange: the ceiling is remembered and the host asked. The reply comes as
// AutoSectionAnswer, where "1" leads on to AskSection.
void PlanMovieWidget::CeilingAdded(ObjectId id)
{
    autoSectionCeiling = id;
    Raise(protocol::movie::AutoSection);
}

// The id must be in the document, because the found object is used without a check; the caller in
// HandleOutlines looks it up first. The target is kept for the SectionAnswer that follows.
void PlanMovieWidget::AskSection(ObjectId id)
{
    sectionTarget = id;
    Raise(protocol::movie::Property, document.Find(id)->record.Text());
}

// Branches report through `done` and `message`, and the end of the method shows the message only
// when the edit failed and left one. The result is false only for a name not handled here.
bool PlanMovieWidget::HandleOutlines(const std::string& name, const std::string& value)
{
    using namespace protocol::movie;
    const PlanObject* current = CurrentObject();
    // 0 stands for no selected object.
    const ObjectId id = current ? current->id : 0;
    std::string message;
    bool done = true;
    if (name == Arrow) {
        if (value == "1")
            (void)ToggleArrow(document, undo, id);
    } else if (name == Closed) {
        done = SetOutlineClosed(document, undo, id, value == "1", message) || message.empty();
    } else if (name == OutlineKind) {
        int kind = -1;
        done = platform::text::TryParseInt(value, kind) && SetOutlineKind(document, undo, id, kind, message);
        // Quotes at most 40 bytes of the value, so that long input does not flood the message.
        if (!done && message.empty())
            message = "线形类型无效：" + value.substr(0, 40);
    } else if (name == VertexFocus) {
        // The chosen vertex is kept between calls, so the focus has to arrive before a coordinate:
        // focus "2" and then VertexX "1500" sets x of vertex 2. A negative or unreadable index
        // clears it, and coordinates are refused until the next focus.
        int index = -1;
        if (platform::text::TryParseInt(value, index) && index >= 0)
            vertexIndex = static_cast<std::size_t>(index);
        else
            vertexIndex.reset();
    } else if (name == VertexX || name == VertexY) {
        const auto at = OutlineNumber(value);
        // The order matters: both optionals are tested before they are read.
        done = at && vertexIndex
               && SetOutlineVertex(document, undo, id, *vertexIndex, name == VertexX, *at, message);
        if (!done && message.empty())
            message = "顶点坐标无效：" + value.substr(0, 40);
    } else if (name == SectionAnswer) {
        // The object that the dialog was opened for goes before the selection, which may have
        // changed meanwhile. With neither, the answer is dropped without a message.
        if (const auto target = sectionTarget ? sectionTarget : (current ? std::optional(id) : std::nullopt))
            done = SetSection(document, undo, *target, value, message);
    } else if (name == AutoSectionAnswer) {
        // The ceiling may have been deleted while the host was asking, so it is looked up again.
        if (value == "1" && autoSectionCeiling && document.Find(*autoSectionCeiling))
            AskSection(*autoSectionCeiling);
        // Cleared after any reply, so that a later "1" cannot open the dialog for an old ceiling.
        autoSectionCeiling.reset();
    } else if (name == HideModules) {
        view->Options().hideModules = value == "1";
        // The host sends "1" but is answered in words, "true" or "false".
        Raise(HideTopState, value == "1" ? "true" : "false");
    } else if (name == SelectModules) {
        if (const PlanObject* module = CurrentModule())
            if (const auto ceiling = ModuleCeiling(document, *module)) {
                // The selection grows from one module to those of its whole ceiling; a module
                // outside a ceiling leaves it unchanged.
                selection.Set(ModulesIn(document, *ceiling));
                SelectionChanged();
            }
    } else if (name == protocol::movie::TileModules) {
        const PlanObject* module = CurrentModule();
        // A count of 0 covers both no module selected and nothing placed, and the two share one
        // message.
        const std::size_t count = module ? planmovie::TileModules(document, undo, module->id) : 0;
        if (count > 0)
            Raise(ModuleCount, platform::text::FormatInt(static_cast<long long>(count)));
        else
            message = "请先选择吊顶区域内的吊顶模块。";
        done = count > 0;
    } else if (name == protocol::movie::AlignModules) {
        const protocol::PlanRecord answer = protocol::PlanRecord::Parse(value);
        const auto target = FindByPlanName(document, answer.Value("target"));
        // The object comes from the answer's target and not from the selection.
        done = target && planmovie::AlignModules(document, undo, *target, answer.Value("type"));
        if (!done)
            message = "请先选择吊顶区域内的吊顶模块。";
    } else if (name == ModuleRow || name == ModuleColumn) {
        const protocol::PlanRecord answer = protocol::PlanRecord::Parse(value);
        const bool rows = name == ModuleRow;
        const auto gap = OutlineNumber(answer.Value("dis"));
        // Rows read offsetx and columns offsety. As a row, "type=1&dis=100&offsetx=50" gives a gap
        // of 100 and an offset of 50; an offset that cannot be read counts as 0, while the gap and
        // the type are required.
        const auto offset = OutlineNumber(answer.Value(rows ? "offsetx" : "offsety"));
        int type = -1;
        const PlanObject* module = CurrentModule();
        done = module && gap && platform::text::TryParseInt(answer.Value("type"), type)
               && CopyModuleLine(document, undo, module->id, rows, *gap, offset.value_or(0), type) > 0;
        if (!done)
            message = "没有可以复制的位置。";
    } else {
        return false;
    }
    if (!done && !message.empty())
        Raise(ShowMessage, message);
    return true;
}

}  // namespace planmovie
