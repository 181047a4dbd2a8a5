// Section and model files of the cabinet library, and new children made from files.
#include "lib3d/cabinet/parts/CGuiGroup.h"

#include "lib3d/cabinet/parts/CLoftPart.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/cabinet/parts/TemplatePaths.h"
#include "lib3d/records/PathText.h"
#include "lib3d/scene/ModelFileLookup.h"
#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/MessageBox.h"

#include <optional>

namespace lib3d {
namespace {

// Finds section and model files for a group on this machine and makes new panel, model and loft
// children. GetSectionPath and GetModelPath share one search, FindLibraryFile, which tries places
// in a fixed order and gives an empty string when none holds the file. AddModel and AddLoft do
// without that search: they take a whole path as it is, or put the text under the program folder,
// and make no part unless the file exists. New parts are filled in first and then moved into
// AddChild, so the pointers returned do not own them.
constexpr std::string_view kLibraryFolder = "\\定制产品\\";

std::string UnderProgramFolder(std::string_view path)
{
    return IsWholePath(path) ? std::string(path) : platform::fs::ProgramPath(path);
}

enum class LibraryFile { Section, Model };

// The path as given wins over any library copy of the same name. A path such as
// "D:\old\定制产品\模型\a.x" is then retried from "\定制产品\" on, under this program folder.
std::string FindLibraryFile(const CGuiGroup& group, std::string_view file, LibraryFile kind)
{
    // Names come from templates and downloads: none may lead out of the folders searched.
    if (file.empty() || StepsOutOfFolder(file))
        return {};
    std::optional<std::string> found;
    // Once a candidate is found, later ones are ignored, so the order of the calls below is the
    // order of preference.
    auto tryPath = [&found](std::string candidate) {
        if (!found && platform::fs::Exists(candidate))
            found = std::move(candidate);
    };
    tryPath(UnderProgramFolder(file));
    // A path from another machine: the same file in this program folder's library.
    if (const std::size_t at = file.find(kLibraryFolder); at != std::string_view::npos && at > 0)
        tryPath(platform::fs::ProgramPath(file.substr(at)));
    // From here on the folders in the text no longer count, only the file's name.
    const std::string name = GetFileNamePart(file);
    const bool model = kind == LibraryFile::Model;
    // Files lying beside the group's own template come before the shared library.
    if (!group.TemplateFile.empty() && platform::fs::Exists(group.TemplateFile))
        tryPath(GetFolderPart(group.TemplateFile) + (model ? "\\models\\" : "\\sects\\") + name);
    const std::string kindFolder = platform::fs::ProgramPath(model ? "\\定制产品\\模型\\" : "\\定制产品\\型材\\");
    tryPath(kindFolder + name);
    // GoodsType becomes a folder name here, so it must pass the same test as the file; failing it
    // drops this candidate only.
    if (!StepsOutOfFolder(group.GoodsType))
        tryPath(kindFolder + group.GoodsType + "\\" + name);
    if (model) {
        tryPath(platform::fs::ProgramPath("\\定制产品\\模型\\示例坊\\") + name);
        if (std::string resolved = ResolveModelFile(name); !resolved.empty())
            tryPath(std::move(resolved));
    }
    return found.value_or(std::string());
}

}  // namespace

std::string CGuiGroup::GetSectionPath(std::string_view file) const
{
    return FindLibraryFile(*this, file, LibraryFile::Section);
}

std::string CGuiGroup::GetModelPath(std::string_view file) const
{
    return FindLibraryFile(*this, file, LibraryFile::Model);
}

CPanelPart* CGuiGroup::AddPanel(double sizeX, double sizeY, double sizeZ, double posX, double posY, double posZ)
{
    auto panel = std::make_unique<CPanelPart>();
    panel->placement.SizeX = sizeX;
    panel->placement.SizeY = sizeY;
    panel->placement.SizeZ = sizeZ;
    panel->placement.PositionX = posX;
    panel->placement.PositionY = posY;
    panel->placement.PositionZ = posZ;
    return AddChild(std::move(panel));
}

// A missing file gives null without a message, unlike AddLoft, so callers must check the result.
CModelPart* CGuiGroup::AddModel(std::string_view file, double sizeX, double sizeY, double sizeZ, double posX,
                                double posY, double posZ)
{
    std::string path = UnderProgramFolder(file);
    if (!platform::fs::Exists(path))
        return nullptr;
    auto model = std::make_unique<CModelPart>();
    model->modelfile = std::move(path);
    model->placement.SizeX = sizeX;
    model->placement.SizeY = sizeY;
    model->placement.SizeZ = sizeZ;
    model->placement.PositionX = posX;
    model->placement.PositionY = posY;
    model->placement.PositionZ = posZ;
    model->placement.RotationZ = 180.0;
    return AddChild(std::move(model));
}

// No position is taken: the loft keeps the one it was constructed with.
CLoftPart* CGuiGroup::AddLoft(std::string_view file, double sizeX, double sizeY, double sizeZ)
{
    std::string path = UnderProgramFolder(file);
    if (!platform::fs::Exists(path)) {
        platform::ui::MessageBox(platform::fs::DisplayPath(path) + "文件未找到。", "软件提示");
        return nullptr;
    }
    auto loft = std::make_unique<CLoftPart>();
    loft->sectfile = std::move(path);
    loft->placement.SizeX = sizeX;
    loft->placement.SizeY = sizeY;
    loft->placement.SizeZ = sizeZ;
    loft->material = material;
    return AddChild(std::move(loft));
}

}  // namespace lib3d
