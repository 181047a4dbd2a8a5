// The position rule of connectors along a joint. The action's tokens name the segments from
// the far end of the length to its start; a token "1" is the flexible remainder.
#include "lib3d/cabinet/production/LinkPositions.h"

#include "lib3d/records/TextMatch.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <string>
#include <string_view>

namespace lib3d {
namespace {

// Turns a rule and a length x into connector distances measured from the start.
// ComputeLinkPositions looks up the rule, splits its action at the colons and tries the shapes in
// a fixed order: one connector, all tokens flexible, grid, inner flexible token, fixed segments.
// The order matters, since a later test can also match an earlier shape. The helpers share no
// state: each spreading helper refills the positions vector from scratch, so whatever the caller
// had put there is dropped.
std::vector<std::string> SplitActionTokens(std::string_view action)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = action.find(':', start);
        // An empty stretch between colons still becomes a token, so indices stay in step with the
        // segments. Text without a colon gives one token, which keeps size() - 1 from wrapping in
        // the callers.
        tokens.emplace_back(action.substr(start, colon == std::string_view::npos ? action.npos : colon - start));
        if (colon == std::string_view::npos)
            return tokens;
        start = colon + 1;
    }
}

std::string WithoutMm(std::string_view text)
{
    std::string out(text);
    for (std::size_t at = out.find("mm"); at != std::string::npos; at = out.find("mm", at))
        out.erase(at, 2);
    return out;
}

// Compares text, not value: " 1 " is flexible, while "1mm" and "1.0" are fixed lengths.
bool IsFlexToken(std::string_view token)
{
    const std::size_t first = token.find_first_not_of(" \t\r");
    const std::size_t last = token.find_last_not_of(" \t\r");
    return first != std::string_view::npos && token.substr(first, last - first + 1) == "1";
}

double TokenLength(std::string_view token)
{
    return platform::text::ParseDouble(WithoutMm(token));
}

// A grid rule's token: the part after "+" when above 1, else the part before it when above
// 1, else 0; a token without "+" is 0.
double GridTokenValue(std::string_view token)
{
    const std::size_t plus = token.find('+');
    if (plus == std::string_view::npos)
        return 0.0;
    // "1+64" and "64+1" both give 64; "1+1" gives 0.
    const double after = TokenLength(token.substr(plus + 1));
    if (after > 1.0)
        return after;
    const double before = TokenLength(token.substr(0, plus));
    return before > 1.0 ? before : 0.0;
}

// The segments' lengths with the last flexible one taking what the others leave of x; the
// positions are their running sums from the start (T[n]) up to T[1].
void RebuildFromSegments(const std::vector<std::string>& tokens, double x, std::vector<double>& positions)
{
    const std::size_t n = tokens.size() - 1;
    std::vector<double> segments(tokens.size());
    std::size_t flex = 0;
    double sum = 0.0;
    for (std::size_t i = 0; i <= n; ++i) {
        segments[i] = TokenLength(tokens[i]);
        if (IsFlexToken(tokens[i]))
            flex = i;
    }
    for (std::size_t i = 0; i <= n; ++i) {
        if (i != flex)
            sum += segments[i];
    }
    // For "37:1:37" and x = 1000 the flexible segment is 926, giving positions 37 and 963.
    segments[flex] = x - sum;
    positions.clear();
    double at = 0.0;
    // Segment 0 is left out: it is the distance from the last connector to the far end.
    for (std::size_t i = n; i >= 1; --i) {
        at += segments[i];
        positions.push_back(at);
    }
}

// Steps whole modules inward from both ends, so that the remainder falls between the two runs.
// With four segments between and around fixed ends of 37, x = 1000, Module = 32 and b = 0, a is
// 926 and step is 32 * 9 = 288, giving 37, 325, 675 and 963.
void SpreadOnGridWithFlex(const std::vector<std::string>& tokens, const LineRule& rule, double x,
                          std::vector<double>& positions)
{
    const int n = static_cast<int>(tokens.size()) - 1;
    const double first = rule.First;
    const double last = rule.Last;
    const double a = x - last - first;
    const double b = GridTokenValue(tokens[static_cast<std::size_t>(n - 1)]);  // v[1]
    // At least 1, because the caller has already returned for n == 1; the division below relies on
    // it.
    const int d = n - 1;
    const double step = rule.Module * std::trunc(a / d / rule.Module);
    const int k = d / 2;
    std::vector<double> spread;
    if (d > 1) {
        for (int i = 1; i <= k; ++i)
            spread.push_back(b + i * step);
    }
    const double far = a - (d - 1 - k) * step - b;
    spread.push_back(far);
    if (d >= 4) {
        for (int i = 1; i <= k - 1; ++i)
            spread.push_back(far + i * step);
    }
    positions.assign(1, last);
    for (const double value : spread)
        positions.push_back(last + value);
    positions.push_back(x - first);
}

// Counts whole modules from the start only. With x = 1000, ends of 37, Module = 32, n = 4 and no
// extras, k is 28 and per is 9, so the connectors before the last stand at 37, 325 and 613.
void SpreadOnGrid(const std::vector<std::string>& tokens, const LineRule& rule, double x,
                  std::vector<double>& positions)
{
    const int n = static_cast<int>(tokens.size()) - 1;
    const double first = rule.First;
    const double last = rule.Last;
    double extra = 0.0;
    for (int i = n - 1; i >= 1; --i) {
        const double value = GridTokenValue(tokens[static_cast<std::size_t>(i)]);
        if (value > 1.0)
            extra += value;
    }
    const double k = std::trunc((x - last - first - extra) / rule.Module);
    positions.assign(1, last);
    if (n > 2) {
        const double per = std::trunc(k / (n - 1));
        double at = last;
        for (int j = 1; j <= n - 2; ++j) {
            const double value = GridTokenValue(tokens[static_cast<std::size_t>(n - j)]);
            at += per * rule.Module + (value > 1.0 ? value : 0.0);
            positions.push_back(at);
        }
    }
    // With a plus in the first token the last connector stays on the grid (933 in that example)
    // and the remainder goes to the far end; without it the far distance is exact (963).
    positions.push_back(rule.FirstHasPlus == 1 ? k * rule.Module + extra + last : x - first);
}

}  // namespace

bool ComputeLinkPositions(const LineRuleSet& set, double x, std::vector<double>& positions)
{
    positions.clear();
    const int index = FindLineRule(set, x);
    if (index < 0)
        return false;
    const LineRule& rule = set.Rules[static_cast<std::size_t>(index)];
    const std::vector<std::string> tokens = SplitActionTokens(rule.Action);
    const std::size_t n = tokens.size() - 1;
    if (n == 0)
        return false;
    const double first = rule.First;
    const double last = rule.Last;

    // "37:1" puts one connector 37 from the far end; "1:1" centres it.
    if (last == 1.0 && n == 1 && first >= 1.0) {
        positions.push_back(first > 1.0 ? x - first : x / 2.0);
        return true;
    }
    // A last token such as "x/3" is stored as the fraction 1/3, so it scales with x.
    if (last < 1.0 && first == 1.0 && n == 1) {
        positions.push_back(last * x);
        return true;
    }
    bool allFlex = true;
    for (const std::string& token : tokens)
        allFlex = allFlex && IsFlexToken(token);
    // Must precede the ":1:" test: "1:1:1" means thirds of x, but rebuilding from segments would
    // stretch just one token and count the others as 1.
    if (allFlex) {
        for (std::size_t i = 1; i <= n; ++i)
            positions.push_back(static_cast<double>(i) * x / static_cast<double>(n + 1));
        return true;
    }

    positions.push_back(last);
    if (n == 1)
        return true;
    const bool grid = Contains(rule.Action, "[32mm]");
    const bool flexInside = Contains(rule.Action, ":1:");
    if (grid) {
        if (flexInside)
            SpreadOnGridWithFlex(tokens, rule, x, positions);
        else
            SpreadOnGrid(tokens, rule, x, positions);
    } else if (flexInside) {
        // Also covers "a:1:b", whose two positions the segments give as well.
        RebuildFromSegments(tokens, x, positions);
    } else if (n == 2 && IsFlexToken(tokens[1])) {
        // Reached when blanks around the 1 keep ":1:" from matching, as in "37: 1 :37".
        positions.push_back(x - first);
    } else if (n == 2 && IsFlexToken(tokens[0]) && IsFlexToken(tokens[2])) {
        // "1:600:1" centres the pair: x = 1000 gives 200 and 800.
        const double middle = TokenLength(tokens[1]);
        positions = {(x - middle) / 2.0, (x - middle) / 2.0 + middle};
    } else {
        // Token 0 is not read here; the far end gets whatever is left. "1:300:300:37" gives 37,
        // 337 and 637 for any x.
        for (std::size_t i = n - 1; i >= 1; --i)
            positions.push_back(positions.back() + TokenLength(tokens[i]));
    }
    return !positions.empty();
}

}  // namespace lib3d
