// Pictures a saved scene shows, taken into its side folder.
#include "lib3d/scenetext/LaidPictures.h"

#include "lib3d/records/PathText.h"
#include "lib3d/scene/MaterialTexturePaths.h"
#include "lib3d/scene/TextureFiles.h"
#include "lib3d/scenetext/FilePlaces.h"
#include "lib3d/scenetext/SideFolderSave.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/NodeFields.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace lib3d {

namespace {

namespace fs = platform::fs;

// A copy keeps its name, else takes one of these: no picture has this many of one name.
constexpr int MaxNameTries = 1000;

std::string LayingFolder()
{
    return fs::ProgramPath("\\temp\\pavork");
}

bool InLayingFolder(std::string_view file)
{
    return !file.empty() && LiesIn(fs::FolderOf(file), LayingFolder());
}

std::string DesignBeside(std::string_view picture)
{
    return std::string(fs::RemoveExtension(picture)) + ".pa";
}

// A regular file, found on disk; nothing for a folder, a device or nothing at all.
std::optional<std::filesystem::path> RegularFile(std::string_view path)
{
    if (!fs::FileSize(path))
        return std::nullopt;
    return WhereOnDisk(path);
}

bool SameBytes(std::string_view a, std::string_view b)
{
    if (fs::FileSize(a) != fs::FileSize(b))
        return false;
    const std::optional<std::string> first = fs::ReadFile(a);
    return first && first == fs::ReadFile(b);
}

// The copies one save makes into its side folder, each file once.
class SideCopies {
public:
    struct Copy {
        std::string file;
        std::string design;  // "" when the file goes without one
    };

    explicit SideCopies(std::string_view sideFolder)
        : side(sideFolder), sideOnDisk(WhereOnDisk(sideFolder)), libraries(ProgramLibraryFolders())
    {
    }

    // Whether the save must carry `file`: it lies neither in the side folder nor in a library.
    [[nodiscard]] bool Needs(const std::string& file)
    {
        if (file.empty() || !sideOnDisk)
            return false;
        const auto known = needs.find(file);
        if (known != needs.end())
            return known->second;
        const std::optional<std::filesystem::path> at = WhereOnDisk(file);
        const bool carried = at && !IsBelow(*at, *sideOnDisk)
                             && std::ranges::none_of(libraries, [&](const auto& library) { return IsBelow(*at, library); });
        return needs.emplace(file, carried).first->second;
    }

    // The copy of `file` in the side folder, with the design beside it when `withDesign` and it has
    // one; null when none can be made.
    const Copy* Take(std::string_view file, bool withDesign)
    {
        const std::optional<std::filesystem::path> source = RegularFile(file);
        if (!source)
            return nullptr;
        if (const auto known = made.find(*source); known != made.end())
            return known->second ? &*known->second : nullptr;
        std::optional<Copy>& copy = made[*source];
        if (!MayCopySideFile(file))
            return nullptr;
        std::string design = withDesign ? DesignBeside(file) : std::string();
        const std::optional<std::filesystem::path> designSource = design.empty() ? std::nullopt : RegularFile(design);
        if (!designSource || !MayCopySideFile(design))
            design.clear();
        copy = CopyUnderFreeName(file, source->filename().string(), withDesign, design);
        if (copy && !copy->design.empty())
            designs[*designSource] = copy->design;
        return copy ? &*copy : nullptr;
    }

    // The copy of a design file: the one made beside its picture, else its own.
    std::string TakeDesign(std::string_view file)
    {
        if (const std::optional<std::filesystem::path> source = RegularFile(file)) {
            if (const auto beside = designs.find(*source); beside != designs.end())
                return beside->second;
        }
        const Copy* copy = Take(file, false);
        return copy ? copy->file : std::string();
    }

private:
    enum class Fit { Free, Same, Taken };

    // Whether `source` may go to `target`: nothing is there, or this very file already is. With no
    // source, only a free name fits: a picture without a design must not find another's beside it.
    [[nodiscard]] Fit FitOf(std::string_view source, const std::string& target) const
    {
        if (written.contains(LowerAscii(target)))
            return Fit::Taken;
        if (!fs::Exists(target))
            return Fit::Free;
        return !source.empty() && SameBytes(source, target) ? Fit::Same : Fit::Taken;
    }

    // A picture and its design keep one name in the side folder, as the laying editor finds them.
    std::optional<Copy> CopyUnderFreeName(std::string_view file, const std::string& name, bool withDesign,
                                          const std::string& design)
    {
        const std::string stem(fs::RemoveExtension(name));
        const std::string extension(fs::ExtensionOf(name));
        for (int n = 0; n < MaxNameTries; ++n) {
            const std::string base = n == 0 ? stem : stem + "_" + std::to_string(n);
            if (!fs::Join(side, base + extension))
                return std::nullopt;
            Copy copy{side + "\\" + base + extension, withDesign ? side + "\\" + base + ".pa" : std::string()};
            const Fit fileFit = FitOf(file, copy.file);
            const Fit designFit = withDesign ? FitOf(design, copy.design) : Fit::Free;
            if (fileFit == Fit::Taken || designFit == Fit::Taken)
                continue;
            if (fileFit == Fit::Free && !fs::CopyFile(file, copy.file, fs::IfExists::Fail))
                return std::nullopt;
            Claim(copy.file);
            if (design.empty() || (designFit == Fit::Free && !fs::CopyFile(design, copy.design, fs::IfExists::Fail)))
                copy.design.clear();
            else
                Claim(copy.design);
            return copy;
        }
        return std::nullopt;
    }

    // The save's later copies (the layouts of structure pictures, the background) leave it be.
    void Claim(const std::string& target)
    {
        written.insert(LowerAscii(target));
        static_cast<void>(ClaimSideFile(target));
    }

    std::string side;
    std::optional<std::filesystem::path> sideOnDisk;
    std::vector<std::filesystem::path> libraries;
    std::map<std::string, bool> needs;                          // by the path text
    std::map<std::filesystem::path, std::optional<Copy>> made;  // by the source on disk; none: left where it is
    std::map<std::filesystem::path, std::string> designs;       // the design copies, by their source on disk
    std::set<std::string> written;                              // the names taken, lower case
};

}  // namespace

bool KeepsLaidPictures(std::string_view path)
{
    return WhereOnDisk(path) && !LiesIn(path, fs::ProgramPath("\\autobackup")) && !LiesIn(path, fs::ProgramPath("\\temp"))
           && !LiesIn(path, fs::ProgramPath("\\temp.qv3d"));
}

bool CopiesLaidPictures(std::string_view path)
{
    return LiesIn(path, fs::ProgramPath("\\autobackup"));
}

void PictureAdoption::Revert()
{
    for (SlotPicture& slot : pictures)
        *slot.slot = slot.picture;
    for (TableDesign& design : designs)
        design.entry->designFile = std::move(design.designFile);
    pictures.clear();
    designs.clear();
    laidFiles.clear();
}

PictureAdoption AdoptScenePictures(const SceneWrite& scene, std::string_view sideFolder)
{
    PictureAdoption adoption;
    if (!scene.engine)
        return adoption;
    irr::video::IVideoDriver& driver = scene.engine->Driver();
    SideCopies copies(sideFolder);
    const auto noteLaid = [&adoption](const std::string& file) {
        if (InLayingFolder(file) && std::ranges::find(adoption.laidFiles, file) == adoption.laidFiles.end())
            adoption.laidFiles.push_back(file);
    };
    const auto adopt = [&](irr::video::ITexture*& slot) {
        const std::string picture = TexturePathOf(slot);
        if (!copies.Needs(picture))
            return;
        const SideCopies::Copy* copy = copies.Take(picture, true);
        irr::video::ITexture* texture = copy ? LoadTextureFile(driver, copy->file) : nullptr;
        if (!texture || texture == slot)
            return;
        adoption.pictures.push_back({&slot, slot});
        slot = texture;
        noteLaid(picture);
        if (!copy->design.empty())
            noteLaid(DesignBeside(picture));
    };
    for (irr::scene::ISceneNode* node : scene.document.nodeList) {
        for (quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            adopt(material.Texture1);
            // The second picture is named only where the material shows it.
            if (material.MaterialType != quvavr::EMT_SOLID)
                adopt(material.Texture2);
        }
    }
    if (irr::scene::ISceneNode* background = scene.document.skyBox) {
        for (irr::u32 face = 0; face < background->getMaterialCount(); ++face)
            adopt(background->getMaterial(face).TextureLayer[0].Texture);
    }
    for (FaceMaterialEntry& entry : scene.document.faceMaterialTable.entries) {
        if (!copies.Needs(entry.designFile))
            continue;
        if (std::string copy = copies.TakeDesign(entry.designFile); !copy.empty()) {
            noteLaid(entry.designFile);
            adoption.designs.push_back({&entry, std::exchange(entry.designFile, std::move(copy))});
        }
    }
    return adoption;
}

void RemoveAdoptedLaidFiles(const PictureAdoption& adoption, const SceneDocument& document)
{
    if (adoption.laidFiles.empty())
        return;
    std::set<std::filesystem::path> named;
    const auto name = [&](std::string_view file) {
        if (InLayingFolder(file)) {
            if (auto at = WhereOnDisk(file))
                named.insert(*at);
        }
    };
    for (irr::scene::ISceneNode* node : document.nodeList) {
        for (const quvavr::SMaterial& material : quvavr::NodeMaterials(node)) {
            const std::string picture = TexturePathOf(material.Texture1);
            name(picture);
            if (!picture.empty())
                name(DesignBeside(picture));
        }
    }
    for (const FaceMaterialEntry& entry : document.faceMaterialTable.entries)
        name(entry.designFile);
    for (const std::string& file : adoption.laidFiles) {
        const std::optional<std::filesystem::path> at = WhereOnDisk(file);
        if (at && !named.contains(*at))
            (void)fs::DeleteFile(file);
    }
}

}  // namespace lib3d
