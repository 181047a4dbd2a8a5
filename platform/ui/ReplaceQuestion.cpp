// The overwrite question of the saves, over the file layer's idea of what a write replaces.
#include "platform/ui/ReplaceQuestion.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace platform::ui {

namespace {

// The names a write of the targets would replace, as the user sees them, each once.
std::vector<std::string> ReplacedNames(const SaveTargets& targets)
{
    std::vector<std::string> names;
    const auto add = [&names](std::string_view path, bool folder) {
        if (!fs::ExistsAsNamed(path) || fs::IsFolder(path) != folder)
            return;
        std::string name = fs::DisplayWritePath(path);
        if (folder)
            name += '/';
        if (std::ranges::find(names, name) == names.end())
            names.push_back(std::move(name));
    };
    for (const std::string& file : targets.files)
        add(file, false);
    for (const std::string& folder : targets.folders)
        add(folder, true);
    return names;
}

}  // namespace

bool MayReplace(const SaveTargets& targets, std::string_view caption, WindowHandle owner)
{
    const std::vector<std::string> names = ReplacedNames(targets);
    if (names.empty())
        return true;
    std::string text = names.size() == 1 ? "文件已存在，是否覆盖原文件？" : "以下文件已存在，是否覆盖原文件？";
    for (const std::string& name : names)
        text += "\n" + name;
    return MessageBox(text, caption, Buttons::YesNo, Icon::Question, owner) == Answer::Yes;
}

}  // namespace platform::ui
