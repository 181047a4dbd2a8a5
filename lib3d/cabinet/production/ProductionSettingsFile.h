// Reading the production settings file (bomset.xml), its line-rule files and their lines.
#pragma once

#include "lib3d/cabinet/parts/ProductionSettings.h"

#include <pugixml.hpp>

#include <string_view>

namespace lib3d {

// Reads the settings file into Production(). A file that does not load, or has no BomSet,
// leaves the settings as they were; nothing is reported.
void LoadBomSet(std::string_view path);
// The LinkType children of a HoleData element: connector kinds, hole kinds and offsets.
void LoadHoleData(pugi::xml_node node);
// The PanelType children of a LineSet element: rule sets from files or inline groove rules.
void LoadLineSet(pugi::xml_node node);
// Replaces the set's rules with those of the file its File names (an empty file changes nothing).
void LoadLineRuleFile(LineRuleSet& set);
// The two lines of a rule: "if 0<x<=300mm" and "37mm:x/3". True when the line was understood.
bool ParseRuleCondition(std::string_view line, LineRule& rule);
bool ParseRuleAction(std::string_view line, LineRule& rule);

}  // namespace lib3d
