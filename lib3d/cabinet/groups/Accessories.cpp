// Reading the accessory plan into the run-wide list and picking an accessory for a bay.
#include "lib3d/cabinet/groups/Accessories.h"

#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/NumberText.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/xml/Document.h"
#include "platform/xml/Nodes.h"

#include <filesystem>
#include <system_error>

namespace lib3d {
namespace {

// Loads the accessory plan into one run-wide list and picks from it the least used model that fits
// a bay. LoadAccessories flattens the plan's nesting of composition, cabinet and model into
// entries that each carry both kinds. FindAccessoryModel only compares use counts; its caller
// raises them, and ClearAccessoryMarks sets them back to zero. The pointer it returns leads into
// the shared list, so it must not be kept across a reload.
constexpr std::string_view kAccessoryCaption = "提示";

void TellAccessoryFailure(std::string_view text)
{
    (void)platform::ui::MessageBox(text, kAccessoryCaption, platform::ui::Buttons::Ok);
}

// The plan's path names a file under the program folder; Join keeps ".." and absolute names
// from reaching outside it.
bool AccessoryModelExists(std::string_view path)
{
    // Leading separators are dropped so that Join receives a relative path; a path that is empty
    // or holds nothing but separators counts as missing.
    const std::size_t start = path.find_first_not_of("\\/");
    if (start == std::string_view::npos)
        return false;
    const auto file = platform::fs::Join(platform::fs::GetProgramFolder(), path.substr(start));
    std::error_code error;
    // The error_code overload makes a file system error read as "no such file" instead of
    // throwing.
    return file && std::filesystem::is_regular_file(*file, error);
}

// An absent attribute leaves the value alone, so the placement's own default stays in force.
void ReadAccessoryReal(pugi::xml_node element, std::string_view name, double& value)
{
    if (element.attribute(std::string(name).c_str()))
        value = XmlReal(element, name);
}

std::unique_ptr<CModelPart> ReadAccessoryModel(pugi::xml_node element)
{
    auto model = std::make_unique<CModelPart>();
    ObjectPlacement& p = model->placement;
    p.ObjectName = XmlText(element, "name");
    model->modelfile = XmlText(element, "path");
    ReadAccessoryReal(element, "width", p.SizeX);
    ReadAccessoryReal(element, "length", p.SizeY);
    ReadAccessoryReal(element, "height", p.SizeZ);
    ReadAccessoryReal(element, "angle", p.RotationZ);
    return model;
}

// Limits are inclusive: with MinZ "300" and MaxZ "1800", both z 300 and z 1800 pass. The width
// test compares the angle exactly, so a model turned by anything other than 0 or 90 is limited by
// height and z alone.
bool FitsAccessory(const AccessoryEntry& entry, double width, double height, double z)
{
    const ObjectPlacement& p = entry.model->placement;
    if (p.RotationZ == 0.0 && p.SizeX > width)
        return false;
    if (p.RotationZ == 90.0 && p.SizeY > width)
        return false;
    if (p.SizeZ > height)
        return false;
    if (!entry.MinZ.empty() && ParseRecordNumber(entry.MinZ) > z)
        return false;
    return entry.MaxZ.empty() || ParseRecordNumber(entry.MaxZ) >= z;
}

}  // namespace

// Hands out the list itself, not a copy, so changes made through the reference, use counts among
// them, are seen by every later caller.
std::vector<AccessoryEntry>& AccessoryList()
{
    // Loaded at device creation from the program folder.
    static std::vector<AccessoryEntry> accessories;
    return accessories;
}

bool LoadAccessories(std::string_view path)
{
    const auto file = platform::fs::Resolve(path);
    platform::xml::LoadResult loaded = file ? platform::xml::LoadFile(*file) : platform::xml::LoadResult{};
    if (!loaded.ok()) {
        TellAccessoryFailure("文件加载失败:" + platform::fs::DisplayPath(path));
        return false;
    }
    const pugi::xml_node plan = platform::xml::SelectFirst(loaded.document->dom, "//Accessories").node;
    if (!plan) {
        TellAccessoryFailure("没找到Accessories");
        return false;
    }
    // Entries are gathered in a local list, so the shared one stays whole until the plan has been
    // read to its end.
    std::vector<AccessoryEntry> entries;
    for (pugi::xml_node compose : platform::xml::ChildElements(plan, "ComposeGroup")) {
        const std::string composeKind = XmlText(compose, "GoodsType");
        for (pugi::xml_node cabinet : platform::xml::ChildElements(compose, "GuiGroup")) {
            const std::string cabinetKind = XmlText(cabinet, "GoodsType");
            for (pugi::xml_node element : platform::xml::ChildElements(cabinet, "AccModel")) {
                if (!AccessoryModelExists(XmlText(element, "path")))
                    continue;
                // The use count starts at 0, so a reload also forgets earlier use.
                entries.push_back({composeKind, cabinetKind, XmlText(element, "MinZ"), XmlText(element, "MaxZ"), 0,
                                   ReadAccessoryModel(element)});
            }
        }
    }
    // Replacing the list destroys the old entries together with the models they own.
    AccessoryList() = std::move(entries);
    return true;
}

bool LoadProgramAccessories()
{
    const std::string plan = platform::fs::ProgramPath(AccessoryPlanSubPath);
    // The existence test comes first so that a missing plan gives false quietly, without the
    // message box LoadAccessories would show.
    return platform::fs::Exists(plan) && LoadAccessories(plan);
}

AccessoryEntry* FindAccessoryModel(std::string_view composeKind, std::string_view cabinetKind, double width,
                                   double /*depth*/, double height, double z)
{
    AccessoryEntry* chosen = nullptr;
    for (AccessoryEntry& entry : AccessoryList()) {
        if (entry.composeKind != composeKind || entry.cabinetKind != cabinetKind ||
            !FitsAccessory(entry, width, height, z))
            continue;
        // The strict comparison keeps the earlier entry on a tie: among fitting entries with
        // counts 1, 0, 0 the second is chosen. Once its count is raised to 1, the next call gives
        // the third, which spreads use over the models.
        if (!chosen || entry.useCount < chosen->useCount)
            chosen = &entry;
    }
    return chosen;
}

// Only the counts are reset; entries and models stay, so pointers from FindAccessoryModel remain
// valid.
int ClearAccessoryMarks()
{
    std::vector<AccessoryEntry>& entries = AccessoryList();
    for (AccessoryEntry& entry : entries)
        entry.useCount = 0;
    return static_cast<int>(entries.size());
}

}  // namespace lib3d
