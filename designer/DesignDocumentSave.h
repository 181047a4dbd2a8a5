// What a save writes, checks first and tells the user, and how it knows the files it wrote: the
// 3D library's saves run without their own boxes, so the program tells once.
#pragma once

#include "platform/fs/FolderWrite.h"
#include "platform/ui/ReplaceQuestion.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace designer {

// "文件无法写入，没有保存：<path>", with the reason on a line of its own when one is known.
[[nodiscard]] std::string CannotSaveMessage(std::string_view path, platform::fs::WriteProblem problem);

// "<what>已保存：" and the file where it is on disk, on a line of its own.
[[nodiscard]] std::string SavedMessage(std::string_view what, std::string_view path);

// What tells a file the library has just written from the one that was there: the library
// replaces a file by a new one, and any writer changes its time.
struct FileStamp {
    bool exists = false;
    unsigned long long inode = 0;
    long long seconds = 0;
    long long nanoseconds = 0;

    [[nodiscard]] bool operator==(const FileStamp&) const = default;
};
[[nodiscard]] FileStamp StampOf(std::string_view path);
// The file is there and is not the one stamped `before` (a path text).
[[nodiscard]] bool WrittenSince(std::string_view path, const FileStamp& before);

// Everything a save of a scene file (a path text) writes: the file, the plan beside it
// (SiblingPlanPath) and its side folder.
[[nodiscard]] platform::ui::SaveTargets SceneSaveTargets(std::string_view sceneFile);
// Everything a save of a design file writes: the file, and with a 3D side the scene beside it
// (DesignScenePath) with all SceneSaveTargets names.
[[nodiscard]] platform::ui::SaveTargets DesignSaveTargets(std::string_view designFile, bool withScene);

// Why a file cannot be written into a folder (a path text): ProbeFolderWrite or a test's stand-in.
using FolderProbe = std::function<platform::fs::WriteProblem(const std::string& folder, platform::fs::ProbeDepth depth)>;

// The folder a write of `file` (a path text) goes into: where the link at its name leads, when
// it is one (a write follows it), else the folder of the name.
[[nodiscard]] std::string WriteFolderOf(std::string_view file);

// The message of a save refused before it wrote anything: CannotSaveMessage of the first target
// that cannot be written now (what stands at its name, else the folder it goes into, WriteFolderOf,
// tried with `probe` at ProbeDepth::CreateFile), a folder named with a trailing "/". Nothing when
// every target can be written.
[[nodiscard]] std::optional<std::string> RefusedSaveMessage(const platform::ui::SaveTargets& targets,
                                                            const FolderProbe& probe);

// A save killed after the library wrote the scene beside a design file and before the design
// file was in place left the old scene and plan files under second names (KeptFiles): those that
// hold the design's `scene` and `plan` (its ".cfd"'s halves) are put back under their names, in
// place of the files the save left there, so that the design file and its scene are a pair again.
void PutBackKeptSceneFiles(std::string_view designFile, std::string_view plan, std::string_view scene);

// The files on disk that this design wrote or was opened from, each as it was then: a save in
// place asks before it replaces any other. A file changed since by another hand is another's.
class OwnFiles {
public:
    // Each of the targets that is there now, as it is now.
    void Remember(const platform::ui::SaveTargets& targets);
    // The design file opened, and each file beside it that holds this design's content: the
    // scene file (with its side folder) when it holds `scene`, the plan file when it holds `plan`
    // (a save of this design wrote them). A plan file of another's beside a design saved without
    // one (an older release wrote none) stays another's.
    void RememberOpened(std::string_view designFile, std::string_view plan, std::string_view scene);
    void Forget() { entries.clear(); }
    // The targets that are not this design's as they are now.
    [[nodiscard]] platform::ui::SaveTargets Unowned(const platform::ui::SaveTargets& targets) const;

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
    };
    [[nodiscard]] bool Owns(const std::string& path, bool folder) const;
    std::vector<Entry> entries;
};

}  // namespace designer
