// Library look-ups of templates by kind and the link code beside a template.
#include "lib3d/cabinet/parts/TemplatePaths.h"

#include "lib3d/records/PathText.h"
#include "lib3d/records/RecordText.h"
#include "platform/fs/Files.h"
#include "platform/fs/PathText.h"
#include "platform/fs/ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace lib3d {
namespace {

// Finds an existing file for a template path and kind, and reads the link code kept in a file
// beside a template. ResolveTemplatePath refuses a ".." step before it looks at the disk, then
// tries one candidate after another, from the path as given down to the file name in the folder
// KindFolderPath picks. No state is kept between calls.
constexpr std::string_view kTemplateLibraryFolder = "\\定制产品\\";

std::string KindFolderPath(std::string_view kind, const std::string& name)
{
    const std::string root = platform::fs::ProgramPath(kTemplateLibraryFolder);
    if (kind == "移门" || kind == "掩门" || kind == "木框板门")
        return root + "柜门\\" + std::string(kind) + "\\" + name;
    for (const std::string_view own : {"整体衣柜", "整体书柜", "顶柜", "角线"}) {
        if (kind == own)
            return root + std::string(own) + "\\" + name;
    }
    // A kind only has to contain this word, and it is tested before "型材", so a kind holding both
    // lands here.
    if (kind.find("包边") != std::string_view::npos)
        return root + "包边\\" + name;
    if (kind.find("型材") != std::string_view::npos)
        return root + "型材\\" + name;
    // Any other kind becomes a folder name itself, which is why the caller checks the kind for
    // ".." too.
    return root + "功能件\\" + std::string(kind) + "\\" + name;
}

}  // namespace

bool IsWholePath(std::string_view path)
{
    // The cast matters: isalpha is undefined for negative values, which UTF-8 bytes can have as
    // plain char.
    return (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') ||
           (!path.empty() && path[0] == '/');
}

bool StepsOutOfFolder(std::string_view name)
{
    const std::vector<std::string_view> parts = platform::fs::SplitPath(name);
    return std::find(parts.begin(), parts.end(), "..") != parts.end();
}

std::string ResolveTemplatePath(std::string_view path, std::string_view kind)
{
    if (StepsOutOfFolder(path) || StepsOutOfFolder(kind))
        return {};
    if (platform::fs::Exists(path))
        return std::string(path);
    const std::string name = GetFileNamePart(path);
    std::string candidate = IsWholePath(path) ? std::string(path) : platform::fs::ProgramPath(path);
    if (platform::fs::Exists(candidate))
        return candidate;
    // "D:\Old\定制产品\顶柜\a.xml" is cut to "\定制产品\顶柜\a.xml" and looked up under this program folder.
    if (const std::size_t at = candidate.find(kTemplateLibraryFolder); at != std::string::npos && at > 0) {
        candidate = platform::fs::ProgramPath(std::string_view(candidate).substr(at));
        if (platform::fs::Exists(candidate))
            return candidate;
    }
    // Without a name the last candidate would be the kind's folder itself.
    if (name.empty())
        return {};
    candidate = KindFolderPath(kind, name);
    return platform::fs::Exists(candidate) ? candidate : std::string();
}

std::string ReadLinkCodeFile(std::string_view templatePath)
{
    const std::string extension = GetFileExtension(templatePath);
    const std::string codePath =
        std::string(templatePath.substr(0, templatePath.size() - extension.size())) + ".code";
    if (!platform::fs::Exists(codePath))
        return {};
    std::string code = GetRecordValue("LinkCode", ReadFirstLine(codePath));
    // A line without a closing "&" would carry its line end into the code.
    while (!code.empty() && (code.back() == '\n' || code.back() == '\r'))
        code.pop_back();
    return code;
}

}  // namespace lib3d
