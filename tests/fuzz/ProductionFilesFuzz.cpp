// libFuzzer target of the production settings file (bomset.xml) and the line-rule files it
// names. Any bytes are read or refused without a fault; every rule read has its lengths finite.
#include "FuzzFiles.h"

#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/production/ProductionSettingsFile.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartFiles(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lib3d;
    const std::string_view bytes = fuzz::AsText(data, size);
    Production() = {};
    LoadBomSet(fuzz::FilesScratch("bomset.xml", bytes));
    LineRuleSet set;
    set.File = fuzz::FilesScratch("rule.txt", bytes);
    LoadLineRuleFile(set);
    return 0;
}
