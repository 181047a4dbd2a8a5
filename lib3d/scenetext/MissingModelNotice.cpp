// The message that names the missing models of an opened scene.
#include "lib3d/scenetext/MissingModelNotice.h"

#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <utility>

namespace lib3d {

void TellMissingModels(std::vector<std::string>& names, platform::win::WindowHandle owner)
{
    const std::vector<std::string> missing = std::exchange(names, {});
    if (missing.empty())
        return;
    // A design copied without its folder can miss hundreds: the box stays on the screen.
    constexpr std::size_t ListedAtMost = 20;
    std::string text = "以下模型文件没有找到，场景中以灰色方块代替：\n";
    for (std::size_t i = 0; i < std::min(missing.size(), ListedAtMost); ++i)
        text += "\n" + missing[i];
    if (missing.size() > ListedAtMost)
        text += "\n……（共" + platform::text::FormatInt(static_cast<long long>(missing.size())) + "个）";
    text += "\n\n方块保留这些物品的位置、尺寸和产品信息，保存设计时一并保存。把模型文件放回设计文件夹或模型库后重新打开设计，即可显示模型。";
    static_cast<void>(platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Warning, owner));
}

}  // namespace lib3d
