// Laid products written into node records and read back.
#include "lib3d/scene/LaidProductRecords.h"

#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"

namespace lib3d {
namespace {

// Carries the product lists of single material slots between table entries and a node's record
// text. WithLaidProducts appends one pair per entry; ReadLaidProducts asks for the key of each
// slot the node has and stores what it finds through KeepLaidProducts. Both directions rely on the
// one key spelling made here, "laid3" for slot 3.
std::string LaidKey(int slot)
{
    return "laid" + platform::text::FormatInt(slot);
}

}  // namespace

std::string WithLaidProducts(std::string record, std::span<const FaceMaterialEntry* const> faces)
{
    for (const FaceMaterialEntry* face : faces) {
        record += '&';
        record += LaidKey(face->slot);
        record += '=';
        record += face->laidProducts;
    }
    return record;
}

std::string LaidProductsOfSlot(std::string_view record, int slot)
{
    return GetRecordValueExact(LaidKey(slot), record);
}

void KeepLaidProducts(irr::scene::ISceneNode& node, int slot, std::string products, FaceMaterialEntries& table)
{
    if (const int entry = table.FindNodeKeyEntry(&node, slot); entry >= 0)
        table.entries[static_cast<std::size_t>(entry)].laidProducts = std::move(products);
    else
        table.entries.push_back({quvavr::IrrPtr<irr::scene::ISceneNode>::Grab(&node), {}, slot, std::move(products)});
}

void ReadLaidProducts(std::string_view record, irr::scene::ISceneNode& node, FaceMaterialEntries& table)
{
    // The writer puts "&" before each key, so a record without this text needs no search per slot.
    if (record.find("&laid") == std::string_view::npos)
        return;
    for (irr::u32 slot = 0; slot < node.getMaterialCount(); ++slot) {
        // A missing key and an empty list read alike: neither clears a list the table already
        // holds.
        if (std::string laid = LaidProductsOfSlot(record, static_cast<int>(slot)); !laid.empty())
            KeepLaidProducts(node, static_cast<int>(slot), std::move(laid), table);
    }
}

}  // namespace lib3d
