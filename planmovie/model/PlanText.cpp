// Reading and writing the plan text.
#include "planmovie/model/PlanText.h"

#include "platform/text/Numbers.h"
#include "protocol/PlanRecord.h"

#include <algorithm>

namespace planmovie {

namespace {

std::string Refusal(std::string_view what)
{
    return "图形数据无效：" + std::string(what);
}

// At most `bytes` of a text for a message, cut before a UTF-8 continuation byte.
std::string Excerpt(std::string_view text, std::size_t bytes = 40)
{
    if (text.size() <= bytes)
        return std::string(text);
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xc0) == 0x80)
        --bytes;
    return std::string(text.substr(0, bytes)) + "…";
}

}  // namespace

ReadPlan ReadPlanText(std::string_view text, const PlanTextLimits& limits)
{
    ReadPlan plan;
    if (text.size() > limits.maxBytes) {
        plan.error = Refusal("数据过大（" + platform::text::FormatInt(static_cast<long long>(text.size())) + " 字节）");
        return plan;
    }
    // A "|||" would split the design file that carries the plan.
    if (text.find("|||") != std::string_view::npos) {
        plan.error = Refusal("含有“|||”");
        return plan;
    }
    if (text.empty())
        return plan;
    plan.trailingSeparator = text.back() == '!';
    if (plan.trailingSeparator)
        text.remove_suffix(1);
    plan.objects.reserve(std::min<std::size_t>(protocol::CountSeparators(text, '!') + 1, limits.maxRecords));
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('!', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (plan.objects.size() >= limits.maxRecords) {
            plan = ReadPlan{};
            plan.error = Refusal("记录过多");
            return plan;
        }
        if (piece.size() > limits.maxRecordBytes) {
            // Counted before the records read so far are dropped.
            const std::string number = platform::text::FormatInt(static_cast<long long>(plan.objects.size() + 1));
            plan = ReadPlan{};
            plan.error = Refusal("记录过长（第 " + number + " 条）");
            return plan;
        }
        // Read in place: a plan object is too big to build aside and move.
        PlanObject& object = plan.objects.emplace_back();
        object.record = protocol::PlanRecord::Parse(piece);
        std::string error;
        if (!object.Refresh(error)) {
            const std::string name = Excerpt(object.Name());
            plan = ReadPlan{};
            plan.error = Refusal(name + " " + Excerpt(error));
            return plan;
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return plan;
}

std::string WritePlanText(const std::vector<PlanObject>& objects, bool trailingSeparator)
{
    std::string text;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (i > 0)
            text += '!';
        text += objects[i].record.Text();
    }
    if (trailingSeparator && !objects.empty())
        text += '!';
    return text;
}

}  // namespace planmovie
