// Part records of catalogue products.
#include "designer/ProductPartRecord.h"

#include "designer/CatalogueRecords.h"
#include "designer/Upubfuntion.h"
#include "designer/UpubfuntionKeys.h"

#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/NestedRecord.h"
#include "protocol/Units.h"

namespace designer {

namespace {

// The model's plan block: the ".qvw" of the same name beside it.
std::string PlanBlockBeside(std::string_view modelFile)
{
    return GetBlockDwgData(std::string(platform::fs::RemoveExtension(modelFile)) + ".qvw");
}

}  // namespace

std::string ProductElementRecord(std::string_view caption, std::string_view modelFile, std::string_view product,
                                 const StringList& settings)
{
    using platform::text::FormatGeneral;
    const auto [width, length, height, mount] = ProductSizes(product, settings);
    // A model with a plan block shows its shape in the plan instead of its box.
    const std::string block = PlanBlockBeside(modelFile);
    return "name1=" + std::string(caption) + "&width1=" + FormatGeneral(protocol::MmToPlanUnits(width)) + "&length1="
           + FormatGeneral(protocol::MmToPlanUnits(length)) + "&file1=" + std::string(modelFile)
           + (block.empty() ? std::string() : "&data1=" + block) + "&zheight1=" + FormatGeneral(height)
           + "&xpos1=0&ypos1=0&rot1=0&zpos1=" + FormatGeneral(mount) + "&info1=" + protocol::PackProductRecord(product);
}

}  // namespace designer
