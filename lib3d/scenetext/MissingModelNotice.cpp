// The messages that name the files an opened or rebuilt scene found nowhere.
#include "lib3d/scenetext/MissingModelNotice.h"

#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace lib3d {

namespace {

// The head, the names (a design copied without its folder can miss hundreds: the box stays on the
// screen) and the advice, in one box; nothing when there are no names, which are then emptied.
void TellMissingFiles(std::string_view head, std::vector<std::string>& names, std::string_view advice,
                      platform::win::WindowHandle owner)
{
    const std::vector<std::string> missing = std::exchange(names, {});
    if (missing.empty())
        return;
    constexpr std::size_t ListedAtMost = 20;
    std::string text = std::string(head) + "\n";
    for (std::size_t i = 0; i < std::min(missing.size(), ListedAtMost); ++i)
        text += "\n" + missing[i];
    if (missing.size() > ListedAtMost)
        text += "\n……（共" + platform::text::FormatInt(static_cast<long long>(missing.size())) + "个）";
    text += "\n\n" + std::string(advice);
    static_cast<void>(platform::ui::MessageBox(text, "软件提示", platform::ui::Buttons::Ok, platform::ui::Icon::Warning, owner));
}

}  // namespace

void TellMissingModels(std::vector<std::string>& names, platform::win::WindowHandle owner)
{
    TellMissingFiles("以下模型文件没有找到，场景中以灰色方块代替：", names,
                     "方块保留这些物品的位置、尺寸和产品信息，保存设计时一并保存。把模型文件放回设计文件夹或模型库后重新打开设计，即可显示模型。",
                     owner);
}

void TellMissingLaidPictures(std::vector<std::string>& pictures, platform::win::WindowHandle owner)
{
    TellMissingFiles("以下铺贴图片没有找到，这些面暂不显示铺贴：", pictures,
                     "铺贴的产品保留在原处，仍计入清单，保存设计时一并保存。用铺贴设计重新铺这些面，即可显示铺贴。", owner);
}

}  // namespace lib3d
