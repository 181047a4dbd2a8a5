// The accessory plan: per composition kind and cabinet kind, the models (rails, hanger boxes
// and the like) that may furnish a cabinet's bays, with the size and height range each needs.
// Read from the program folder's "\定制产品\配饰方案.xml" when the 3D device is made.
#pragma once

#include "lib3d/cabinet/parts/CModelPart.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

struct AccessoryEntry {
    std::string composeKind;  // GoodsType of the composition
    std::string cabinetKind;  // GoodsType of the cabinet
    std::string MinZ;         // lowest height; empty: no lower limit
    std::string MaxZ;         // highest height; empty: no upper limit
    int useCount = 0;         // raised by the placing code each time it uses the entry
    std::unique_ptr<CModelPart> model;
};

// The run-wide list in file order, read from the program folder.
[[nodiscard]] std::vector<AccessoryEntry>& AccessoryList();

// The sub-path of the accessory plan under the program folder.
inline constexpr std::string_view AccessoryPlanSubPath = "\\定制产品\\配饰方案.xml";

// The plan's "AccModel" entries replace the list; an entry whose model file is missing under
// the program folder is skipped. A file that cannot be loaded ("文件加载失败:" + DisplayPath(path)) or has
// no "Accessories" element ("没找到Accessories") is told under "提示", leaves the list and
// gives false.
[[nodiscard]] bool LoadAccessories(std::string_view path);

// Loads the program folder's accessory plan when it exists; false when there is none or it
// could not be read.
bool LoadProgramAccessories();

// The fitting entry of the two kinds used least so far (the first of equal ones), or null.
// Width limits a model turned 0 (its size x) or 90 degrees (its size y), height its size z;
// z must lie within MinZ..MaxZ where they are set. The depth takes part in no test.
[[nodiscard]] AccessoryEntry* FindAccessoryModel(std::string_view composeKind, std::string_view cabinetKind,
                                                 double width, double depth, double height, double z);

// Every use count back to 0; answers the number of entries.
int ClearAccessoryMarks();

}  // namespace lib3d
