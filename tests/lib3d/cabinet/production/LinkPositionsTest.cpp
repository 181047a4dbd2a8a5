// Connector positions along a joint, worked by hand from the actions' segments.
#include "lib3d/cabinet/production/LinkPositions.h"

#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lib3d::ComputeLinkPositions;
using lib3d::LineRule;
using lib3d::LineRuleSet;

// A rule as the line-rule file reader leaves it: the action's first and last tokens as
// numbers ("x/n" as 1/n), "+" noted.
LineRule ActionRule(const std::string& action, double lower = 0, double upper = 100000)
{
    LineRule rule;
    rule.Lower = lower;
    rule.Upper = upper;
    rule.Action = action;
    const std::string first = action.substr(0, action.find(':'));
    const std::string last = action.substr(action.rfind(':') + 1);
    rule.First = platform::text::ParseDouble(first);
    rule.FirstHasPlus = first.find('+', 1) != std::string::npos ? 1 : 0;
    const std::size_t over = last.find("x/");
    rule.Last = over != std::string::npos ? 1.0 / platform::text::ParseDouble(last.substr(over + 2))
                                          : platform::text::ParseDouble(last);
    rule.Intervals = static_cast<int>(std::count(action.begin(), action.end(), ':'));
    return rule;
}

std::vector<double> Positions(const std::string& action, double x)
{
    LineRuleSet set;
    set.Rules.push_back(ActionRule(action));
    std::vector<double> positions;
    EXPECT_TRUE(ComputeLinkPositions(set, x, positions)) << action;
    return positions;
}

struct PositionCase {
    const char* action;
    double x;
    std::vector<double> expected;
};

TEST(LinkPositions, ActionsOnAJoint)
{
    const PositionCase cases[] = {
        {"37:1", 500, {463}},                      // far end fixed, start flexible
        {"1:37", 500, {37}},                       // one position from the start
        {"1:1", 500, {250}},                       // the middle
        {"1:x/3", 600, {200}},                     // a fraction of the length
        {"37:1:37", 500, {37, 463}},               // both ends
        {"37mm:1:37mm", 500, {37, 463}},           // "mm" is dropped
        {"1:1:1", 500, {500.0 / 3, 1000.0 / 3}},   // equal thirds
        {"1:100:1", 500, {200, 300}},              // a pair centred, 100 apart
        {"37:100:37", 500, {37, 137}},             // fixed steps from the start
        {"37:32:32:37", 500, {37, 69, 101}},
        // Several flexible segments: the last one (nearest the start) takes the rest, the
        // others keep their face value, so "1:1:37" agrees with the two-segment rule.
        {"1:1:37", 500, {37, 499}},
        {"37:1:100:37", 500, {37, 137, 463}},
        {"37:1:1:37", 500, {37, 462, 463}},
    };
    for (const PositionCase& c : cases) {
        const std::vector<double> got = Positions(c.action, c.x);
        ASSERT_EQ(got.size(), c.expected.size()) << c.action;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-9) << c.action << " #" << i;
    }
}

TEST(LinkPositions, GridActions)
{
    // The first and last tokens read as numbers up to the "+": S = F = 32.
    // 32+5:1:32+5[32mm] on 700: a = 700 - 32 - 32 = 636, b = v[1] = 0 (the "1"), d = 1, so the
    // one spread value is a - b = 636 and the positions are S, S + 636 and x - F.
    EXPECT_EQ(Positions("32+5:1:32+5[32mm]", 700), (std::vector<double>{32, 668, 668}));
    // No flexible token: E = 9 (the middle token's "+" part), k = (700 - 64 - 9) / 32 = 19 grid
    // steps; the first token has "+", so the last position is k * 32 + E + S = 649.
    EXPECT_EQ(Positions("32+5:32+9:32+5[32mm]", 700), (std::vector<double>{32, 649}));
    // Three segments: E = 18, k = 19, per = 19 / 2 = 9 steps; the inner position adds its
    // token's "+" part: 32 + 9 * 32 + 9.
    EXPECT_EQ(Positions("32+5:32+9:32+9:32+5[32mm]", 700), (std::vector<double>{32, 329, 658}));
}

TEST(LinkPositions, NoMatchingRuleGivesNothing)
{
    LineRuleSet set;
    set.Rules.push_back(ActionRule("37:1", 0, 300));
    set.Rules.push_back(ActionRule("37:1:37", 300, 1200));
    std::vector<double> positions{1.0};
    EXPECT_FALSE(ComputeLinkPositions(set, 1500, positions));
    EXPECT_TRUE(positions.empty());
    ASSERT_TRUE(ComputeLinkPositions(set, 300, positions));  // the upper bound is inclusive
    EXPECT_EQ(positions, std::vector<double>{263});
    ASSERT_TRUE(ComputeLinkPositions(set, 300.5, positions));
    EXPECT_EQ(positions.size(), 2u);
}

}  // namespace
