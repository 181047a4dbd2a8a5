// The save messages, the targets a save checks before it writes, and the stamps that tell a file
// the library has just written and a file this design wrote.
#include "designer/DesignDocumentSave.h"

#include "designer/DesignDocument.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <filesystem>
#include <string>

namespace designer {

namespace fs = platform::fs;
namespace ui = platform::ui;

namespace {

std::string CannotSaveShown(std::string_view shown, fs::WriteProblem problem)
{
    return "文件无法写入，没有保存：" + std::string(shown) + fs::ReasonLine(problem);
}

}  // namespace

std::string CannotSaveMessage(std::string_view path, fs::WriteProblem problem)
{
    return CannotSaveShown(fs::DisplayWritePath(path), problem);
}

std::string SavedMessage(std::string_view what, std::string_view path)
{
    return std::string(what) + "已保存：\n" + fs::DisplayPath(path);
}

FileStamp StampOf(std::string_view path)
{
    FileStamp stamp;
    struct stat info {};
    if (const auto found = fs::Resolve(path); found && ::stat(found->c_str(), &info) == 0) {
        stamp.exists = true;
        stamp.inode = info.st_ino;
        stamp.seconds = info.st_mtim.tv_sec;
        stamp.nanoseconds = info.st_mtim.tv_nsec;
    }
    return stamp;
}

bool WrittenSince(std::string_view path, const FileStamp& before)
{
    const FileStamp after = StampOf(path);
    return after.exists && after != before;
}

ui::SaveTargets SceneSaveTargets(std::string_view sceneFile)
{
    return {{std::string(sceneFile), SiblingPlanPath(sceneFile)}, {std::string(fs::RemoveExtension(sceneFile))}};
}

ui::SaveTargets DesignSaveTargets(std::string_view designFile, bool withScene)
{
    ui::SaveTargets targets{{std::string(designFile)}, {}};
    if (withScene) {
        ui::SaveTargets scene = SceneSaveTargets(DesignScenePath(designFile));
        targets.files.insert(targets.files.end(), scene.files.begin(), scene.files.end());
        targets.folders = std::move(scene.folders);
    }
    return targets;
}

std::string WriteFolderOf(std::string_view file)
{
    std::error_code ec;
    if (const std::optional<std::filesystem::path> named = fs::ResolveForCreate(file);
        named && std::filesystem::is_symlink(std::filesystem::symlink_status(*named, ec))) {
        // A link that leads nowhere is refused as such before any folder is tried.
        if (const std::filesystem::path target = std::filesystem::canonical(*named, ec); !ec)
            return target.parent_path().string();
    }
    return std::string(fs::FolderOf(file));
}

std::optional<std::string> RefusedSaveMessage(const ui::SaveTargets& targets, const FolderProbe& probe)
{
    const auto tried = [&probe](const std::string& folder) { return probe(folder, fs::ProbeDepth::CreateFile); };
    for (const std::string& file : targets.files) {
        fs::WriteProblem problem = fs::FileTargetProblem(file);
        // A design file linked onto a read-only disk is written there, not beside the link.
        if (problem == fs::WriteProblem::None)
            problem = tried(WriteFolderOf(file));
        if (problem != fs::WriteProblem::None)
            return CannotSaveMessage(file, problem);
    }
    for (const std::string& folder : targets.folders) {
        fs::WriteProblem problem = fs::FolderTargetProblem(folder);
        // A missing side folder is made in the folder it lies in.
        if (problem == fs::WriteProblem::None)
            problem = tried(fs::IsFolder(folder) ? folder : std::string(fs::FolderOf(folder)));
        if (problem != fs::WriteProblem::None)
            return CannotSaveShown(fs::DisplayWritePath(folder) + "/", problem);
    }
    return std::nullopt;
}

namespace {

// A folder is the same folder while it is there: the files written into it change its time.
FileStamp EntryStamp(const std::string& path, bool folder)
{
    FileStamp stamp = StampOf(path);
    if (folder)
        stamp.seconds = stamp.nanoseconds = 0;
    return stamp;
}

}  // namespace

void OwnFiles::Remember(const ui::SaveTargets& targets)
{
    const auto remember = [this](const std::string& path, bool folder) {
        std::erase_if(entries, [&path](const Entry& entry) { return entry.path == path; });
        if (fs::ExistsAsNamed(path))
            entries.push_back({path, EntryStamp(path, folder)});
    };
    for (const std::string& file : targets.files)
        remember(file, false);
    for (const std::string& folder : targets.folders)
        remember(folder, true);
}

namespace {

// The scene file beside a design holds its scene, the plan file beside that its plan; a plan file
// may be anyone's, and is read as one from elsewhere.
struct BesideFile {
    std::string path;
    std::string_view text;
    std::string (*firstLine)(std::string_view path);
};
std::vector<BesideFile> FilesBeside(std::string_view designFile, std::string_view plan, std::string_view scene)
{
    const std::string sceneFile = DesignScenePath(designFile);
    return {{sceneFile, scene, FirstOwnFileLine}, {SiblingPlanPath(sceneFile), plan, FirstDocumentLine}};
}

bool Holds(const std::string& file, const BesideFile& beside)
{
    const std::optional<std::uintmax_t> size = fs::FileSize(file);
    return !beside.text.empty() && size && *size <= MaxDesignFileBytes && beside.firstLine(file) == beside.text;
}

// The process whose second name of a file (KeptFiles: "<name>.tmp<pid>-<n>-<r>") this is, when
// the name is one; nothing for any other name.
std::optional<pid_t> KeptBy(std::string_view name, std::string_view file)
{
    if (!name.starts_with(file) || !name.substr(file.size()).starts_with(".tmp"))
        return std::nullopt;
    const std::string_view suffix = name.substr(file.size() + 4);
    if (suffix.empty() || std::ranges::count(suffix, '-') != 2 || suffix.front() == '-' || suffix.back() == '-'
        || suffix.find("--") != std::string_view::npos
        || !std::ranges::all_of(suffix, [](char c) { return c == '-' || (c >= '0' && c <= '9'); }))
        return std::nullopt;
    const std::string_view digits = suffix.substr(0, suffix.find('-'));
    long long pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

}  // namespace

void PutBackKeptSceneFiles(std::string_view designFile, std::string_view plan, std::string_view scene)
{
    for (const BesideFile& beside : FilesBeside(designFile, plan, scene)) {
        const std::optional<std::filesystem::path> named = fs::ResolveForCreate(beside.path);
        if (beside.text.empty() || !named || Holds(beside.path, beside))
            continue;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(named->parent_path(), ec)) {
            const std::optional<pid_t> owner = KeptBy(entry.path().filename().string(), named->filename().string());
            // Only a save that ended left it: one of another window may be under way.
            if (!owner || *owner == ::getpid() || ::kill(*owner, 0) == 0 || errno != ESRCH || entry.is_symlink(ec)
                || !entry.is_regular_file(ec) || !Holds(entry.path().string(), beside))
                continue;
            if (::rename(entry.path().c_str(), named->c_str()) != 0)
                qWarning("a scene file a killed save kept aside could not be put back");
            break;
        }
    }
}

void OwnFiles::RememberOpened(std::string_view designFile, std::string_view plan, std::string_view scene)
{
    Remember({{std::string(designFile)}, {}});
    const std::vector<BesideFile> beside = FilesBeside(designFile, plan, scene);
    if (Holds(beside[0].path, beside[0]))
        Remember({{beside[0].path}, {std::string(fs::RemoveExtension(beside[0].path))}});
    if (Holds(beside[1].path, beside[1]))
        Remember({{beside[1].path}, {}});
}

bool OwnFiles::Owns(const std::string& path, bool folder) const
{
    return std::ranges::any_of(entries, [&](const Entry& entry) {
        return entry.path == path && entry.stamp == EntryStamp(path, folder);
    });
}

ui::SaveTargets OwnFiles::Unowned(const ui::SaveTargets& targets) const
{
    ui::SaveTargets unowned;
    for (const std::string& file : targets.files)
        if (!Owns(file, false))
            unowned.files.push_back(file);
    for (const std::string& folder : targets.folders)
        if (!Owns(folder, true))
            unowned.folders.push_back(folder);
    return unowned;
}

}  // namespace designer
