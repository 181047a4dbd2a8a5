// The production settings the library keeps for the whole run: edge banding, the connector
// rules and hole offsets. They start at the defaults below until a settings file is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

class CCabinetPart;

// A board whose name contains PanelType takes its edge codes from Value, one digit per edge.
struct SpecialEdge {
    std::string PanelType;
    std::string Value;
};

// The production data of a connector kind of the same name.
struct LinkTypeInfo {
    std::string Name;
    std::string Number;
    std::string Specs;
    std::string Brand;
};

// A position rule of a line-rule file (Lower < length <= Upper), or the inline groove rule of
// thin back panels and drawer bottoms, which keeps its thicknesses, width, edge distance and
// depth in the same fields.
struct LineRule {
    double Lower = 0.0;
    double Upper = 100000.0;
    double Last = 0.0;
    double First = 0.0;
    int FirstHasPlus = 1;
    int Intervals = 0;
    double Module = 32.0;
    std::string Action;
};

// The rules by which one connector kind is placed on one kind of board.
struct LineRuleSet {
    std::string PanelType;  // "default": every board without a set of its own
    std::string LinkType;
    std::string File;  // the line-rule file; empty for an inline groove rule
    std::vector<LineRule> Rules;
};

// Lengths in mm; codes are the texts written for banding kinds 1, 2 and 0.
struct ProductionSettings {
    double ThinEdgeThickness = 0.6;
    std::string ThinEdgeCode = "1";
    double ThickEdgeThickness = 1.0;
    std::string ThickEdgeCode = "2";
    std::string NoEdgeCode = "0";
    std::vector<SpecialEdge> SpecialEdges;
    std::vector<std::string> ExPanels;
    int CareDoor = 0;
    int CareDrawer = 0;
    int SameEdge = 0;
    double ThreeZpos = 1600.0;  // world height that turns fittings over and bands side tops
    std::vector<LineRuleSet> LineSets;
    std::vector<LinkTypeInfo> LinkTypes;
    double RodOffset = 9.0;
    double CamOffset = 25.5;
    double ShelfPinOffset = 64.0;
    double HingeOffset = 5.0;
};

// The run-wide settings, read from the program folder.
[[nodiscard]] ProductionSettings& Production();

// Index of the first special edge whose PanelType occurs in the name, -1 when none.
[[nodiscard]] int FindSpecialEdge(std::string_view name);

// The list emptied, then one code per byte of the entry's Value (a non-digit gives 0); answers
// the number of bytes.
int ParseDigitList(const SpecialEdge& edge, std::vector<int>& codes);

// Index of the first connector kind named exactly so, -1 when none.
[[nodiscard]] int FindLinkType(std::string_view name);
// Index of the first ExPanels text that occurs in the name, -1 when none.
[[nodiscard]] int FindExcludedPanel(std::string_view name);
// Nulls every part whose object name holds an ExPanels text.
void DropExcludedParts(std::vector<CCabinetPart*>& parts);
// Index of the first rule with Lower < x <= Upper, -1 when none.
[[nodiscard]] int FindLineRule(const LineRuleSet& set, double x);
// The name of the first MatType of the base-material file's BaseMat whose code is `code`;
// "" when none or the file does not load.
[[nodiscard]] std::string LookupBaseMatName(std::string_view file, std::string_view code);

}  // namespace lib3d
