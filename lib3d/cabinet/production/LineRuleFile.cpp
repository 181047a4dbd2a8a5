// Line-rule files: pairs of a condition line on the length ("if 300<x<=1200") and the action
// line that places connectors along it ("37:1:37").
#include "lib3d/cabinet/production/ProductionSettingsFile.h"

#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "platform/fs/Files.h"
#include "platform/text/EncodingGuess.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {
namespace {

// The text without "mm" and blanks; nullopt when no number text is left.
std::optional<double> LineRuleNumber(std::string_view text)
{
    const std::string bare = platform::text::ReplaceAll(std::string(text), "mm", "");
    const std::string_view trimmed = TrimBlanks(bare);
    if (trimmed.empty())
        return std::nullopt;
    return platform::text::ParseDouble(trimmed);
}

// The file's lines as UTF-8. The files are GBK; one saved as UTF-8 by a newer editor, with or
// without a byte order mark, is read as such. nullopt for a file that is neither, which is left
// alone like an unreadable one.
std::optional<std::vector<std::string>> ReadLineRuleLines(const std::string& path)
{
    const std::optional<std::string> bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return std::nullopt;
    const platform::text::Converted text = platform::text::GbkOrUtf8ToUtf8(*bytes);
    if (!text.ok())
        return std::nullopt;
    std::vector<std::string> lines;
    std::string_view rest = text.text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return lines;
}

}  // namespace

bool ParseRuleCondition(std::string_view line, LineRule& rule)
{
    const std::size_t ifAt = line.find("if");
    if (ifAt == std::string_view::npos)
        return false;
    const std::string_view text = TrimBlanks(line.substr(ifAt + 2));
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos || x + 1 == text.size())
        return false;

    LineRule parsed = rule;
    if (x == 0) {
        parsed.Lower = 0.0;
    } else {
        const std::string_view before = text.substr(0, x);
        const std::size_t less = before.find('<');
        if (less == std::string_view::npos || less == 0)
            return false;
        const auto lower = LineRuleNumber(before.substr(0, less));
        if (!lower)
            return false;
        parsed.Lower = *lower;
    }

    // "<" before the upper bound tests as "<=" does.
    const std::string_view after = text.substr(x + 1);
    std::optional<double> bound;
    if (const std::size_t at = after.find("<="); at != std::string_view::npos && at + 2 < after.size()) {
        bound = LineRuleNumber(after.substr(at + 2));
        if (bound)
            parsed.Upper = *bound;
    } else if (const std::size_t lt = after.find('<'); lt != std::string_view::npos && lt + 1 < after.size()) {
        bound = LineRuleNumber(after.substr(lt + 1));
        if (bound)
            parsed.Upper = *bound;
    } else if (const std::size_t ge = after.find(">="); ge != std::string_view::npos) {
        bound = LineRuleNumber(after.substr(ge + 2));
        if (bound)
            parsed.Lower = *bound;
    } else if (const std::size_t gt = after.find('>'); gt != std::string_view::npos) {
        bound = LineRuleNumber(after.substr(gt + 1));
        if (bound)
            parsed.Lower = *bound;
    }
    if (!bound)
        return false;
    rule = parsed;
    return true;
}

bool ParseRuleAction(std::string_view line, LineRule& rule)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    const TextList tokens = SplitByDelimiter(line, ":");
    if (tokens.size() < 2)
        return false;

    rule.Action = std::string(line);
    rule.Intervals = static_cast<int>(tokens.size()) - 1;

    const std::string last = platform::text::ReplaceAll(tokens.back(), "mm", "");
    if (Contains(last, "x/")) {
        const int parts = platform::text::ParseInt(platform::text::ReplaceAll(last, "x/", ""));
        rule.Last = parts < 1 ? 1.0 : 1.0 / parts;
    } else {
        rule.Last = platform::text::ParseDouble(last);
    }

    const std::string first = platform::text::ReplaceAll(tokens.front(), "mm", "");
    rule.FirstHasPlus = first.find('+', 1) != std::string::npos ? 1 : 0;
    rule.First = platform::text::ParseDouble(rule.FirstHasPlus == 1 ? first.substr(0, first.find('+')) : first);
    return true;
}

void LoadLineRuleFile(LineRuleSet& set)
{
    const auto lines = ReadLineRuleLines(set.File);
    if (!lines || lines->empty())
        return;
    set.Rules.clear();
    for (std::size_t i = 0; i < lines->size(); ++i) {
        if (!Contains((*lines)[i], "if"))
            continue;
        // The line after a condition is its action, whatever it holds.
        if (i + 1 == lines->size())
            break;
        LineRule rule;
        const bool condition = ParseRuleCondition((*lines)[i], rule);
        ++i;
        if (condition && ParseRuleAction((*lines)[i], rule))
            set.Rules.push_back(std::move(rule));
    }
}

}  // namespace lib3d
