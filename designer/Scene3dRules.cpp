/*
 * Works out the texts and numbers around a 3D view from plain arguments, with no window and no
 * state kept between calls. Event texts are cut at their first "!", and the records inside such
 * lists are again separated by "!". Rebuilding plan records is the one job here that looks at the
 * disk: it searches for a picture of each model and writes what it finds back into the record.
 * Drop records end in one function that takes a full element path; the caption form only builds
 * that path first.
 */
#include "designer/Scene3dRules.h"

#include "designer/LibraryFilePaths.h"

#include "platform/fs/PathText.h"
#include "platform/text/Numbers.h"
#include "protocol/NodeRecord.h"
#include "protocol/ProductKeys.h"
#include "protocol/Units.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace designer {

std::string ReportedRecords(std::string_view eventText)
{
    const std::size_t bang = eventText.find('!');
    std::string_view records = bang == std::string_view::npos ? eventText : eventText.substr(bang + 1);
    // The last character goes whatever it is, so "x!a!b!" gives "a!b". The test is needed because
    // remove_suffix on an empty view is undefined, as with a text that ends at its first "!".
    if (!records.empty())
        records.remove_suffix(1);
    return std::string(records);
}

std::optional<std::string> ReportedMaterials(std::string_view eventText)
{
    const std::size_t bang = eventText.find('!');
    if (bang == std::string_view::npos)
        return std::nullopt;
    // A text ending at its first "!" gives an empty list here, which callers can tell apart from
    // no list at all.
    return std::string(eventText.substr(bang + 1));
}

const SelectionTip& SelectionTipAt(int counter)
{
    static const std::array<SelectionTip, SelectionTipCount> tips = {{
        {"Rolvenk秘笈：按住shift键点击鼠标右键可编辑物体某部分材质", std::nullopt},
        {"Rolvenk秘笈：按住ctrl键点击鼠标右键可选择多个物体", 255u},
        {"Rolvenk秘笈：按v键可切换到线框显示模式，从而加速浏览速度", 0xFF0000u},
        {"Rolvenk秘笈：在物体上按鼠标中键可垂直移动物体", 255u},
        {"Rolvenk秘笈：在地图上点左键可直接定位相机点、点右键可直接定位目标点", std::nullopt},
        {"Rolvenk秘笈：鼠标右键选中物体后按L键可使物体产生光源", 0x00FF00u},
        {"Rolvenk秘笈：按Esc键隐藏工具条，返回操作视图", 0xFF0000u},
        {"Rolvenk秘笈：按alt+左键可360环绕视图", 255u},
    }};
    // The remainder of a negative counter is negative in C++, so 8 is added before the second
    // remainder: -1 gives -1, then 7, then index 7. A counter of 8 wraps to 0.
    const int index = ((counter % SelectionTipCount) + SelectionTipCount) % SelectionTipCount;
    return tips[static_cast<std::size_t>(index)];
}

std::string SelectionCaption(std::string_view selectionText)
{
    // The order decides the caption: a selection that has both a face name and an object name
    // shows the face name.
    for (const std::string_view key :
         {std::string_view("FaceName"), std::string_view("ObjName"), protocol::keys::PartsName}) {
        std::string value = GetKeyValue(key, selectionText);
        if (!value.empty())
            return value;
    }
    return "物体属性";
}

namespace {

// The first plan picture of the model that exists; "" when none.
std::string PlanPictureOf(const std::string& model, std::string_view appDir)
{
    const std::string folder = GetParentPath(model);
    const std::string title = GetFileTitle(GetPathFileName(model));
    const std::string app(appDir);
    // The folder is the outer loop, so a .qvw beside the model wins over a .png in either program
    // folder. Within one folder the .png is tried first.
    for (const std::string& base :
         {folder + "\\", app + "\\product\\models\\", app + "\\webbase\\files\\"}) {
        for (const char* extension : {".png", ".qvw"}) {
            const std::string candidate = base + title + extension;
            if (ExistsWithoutRerooting(candidate))
                return candidate;
        }
    }
    return {};
}

}  // namespace

std::string RebuildPlanRecords(std::string_view text, std::string_view appDir)
{
    std::string result;
    for (const std::string& part : SplitText(text, "!")) {
        protocol::PlanRecord record = protocol::PlanRecord::Parse(part);
        protocol::NodeRecord node = protocol::ReadRows(record, protocol::NodeRows());
        // Records that already have a plan name, or have no model, are copied as their original
        // text and not written anew from the parsed form. The test also guarantees that the model
        // dereferenced below holds a value.
        if (!node.planName.value_or("").empty() || node.model.value_or("").empty()) {
            result += part;
            result += '!';
            continue;
        }
        const std::string picture = PlanPictureOf(*node.model, appDir);
        // A model named ".c3d" finds a picture named ".png", which HasExtension takes for no PNG.
        if (platform::fs::ExtensionOf(picture) == ".png") {
            const auto [width, height] = GetPngSize(picture);
            node.picture = picture;
            node.pictureWidth = width;
            node.pictureHeight = height;
        } else if (!picture.empty()) {
            // A found picture that is no PNG is the .qvw one and is stored as block data. Without
            // any picture no field is set, yet the record is still written out again below.
            node.block = GetBlockDwgData(picture);
        }
        protocol::StoreRows(node, protocol::NodePictureRows(), record);
        result += record.Text();
        result += '!';
    }
    // Each record was closed with "!", so the last one is dropped to leave the marks only between
    // records.
    if (!result.empty())
        result.pop_back();
    return result;
}

std::string DropRecord(std::string_view appDir, std::string_view caption, std::string_view sizes)
{
    return DropRecordAt(std::string(appDir) + "\\elements\\objects\\" + std::string(caption), sizes);
}

std::string DropRecordAt(std::string_view element, std::string_view sizes)
{
    std::array<float, 4> numbers = {1000.0f, 1000.0f, 1000.0f, 0.0f};
    const StringList parts = SplitText(sizes, "*");
    // Fields are matched by position, and a bad one does not stop the later ones: "600*x*720"
    // gives 600, 1000, 720 and 0. Fields after the fourth are ignored.
    for (std::size_t i = 0; i < numbers.size() && i < parts.size(); ++i) {
        double value = 0;
        if (platform::text::TryParseDouble(Trim(parts[i]), value))
            numbers[i] = static_cast<float>(value);
    }
    const auto text = [](float value) { return platform::text::FormatGeneral(static_cast<double>(value)); };
    // Only width and length are converted to plan units; height and floor distance stay in
    // millimetres. Sizes of "600*400" thus give a width of 30, a length of 20, a height of 1000
    // and a position of 0.
    return "file1=" + std::string(element) + ".c3d"
        + "&width1=" + text(protocol::MmToPlanUnits(numbers[0])) + "&length1=" + text(protocol::MmToPlanUnits(numbers[1]))
        + "&zheight1=" + text(numbers[2]) + "&zpos1=" + text(numbers[3]);
}

QSize SnapshotSize(QSize captured)
{
    // An empty capture gives an invalid QSize, which also keeps the division below from a zero
    // width.
    if (captured.width() <= 0 || captured.height() <= 0)
        return {};
    const float ratio = static_cast<float>(captured.height()) / static_cast<float>(captured.width());
    // 1600 by 900 has the ratio 0.5625 and becomes 400 by 225. A strip of 4000 by 5 would truncate
    // to 0, so the height is raised to 1.
    const int height = static_cast<int>(std::trunc(400.0f * ratio));
    return {400, std::max(height, 1)};
}

std::string SavedPictureName(std::string_view chosen, int filterIndex)
{
    std::string name(chosen);
    // The name in lower case; the folders are found without regard to case anyway.
    const std::size_t slash = name.find_last_of("\\/");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Only the ASCII letters after the last slash change; the folder part and the bytes of other
    // characters stay as chosen.
    std::transform(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(),
                   name.begin() + static_cast<std::ptrdiff_t>(start),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    const std::size_t dot = name.rfind('.');
    // A dot before the name's start belongs to a folder, so "C:\a.b\view" counts as having no
    // extension.
    const std::string extension = dot == std::string::npos || dot < start ? std::string() : name.substr(dot + 1);
    const char* wanted = filterIndex == 2 ? "bmp" : "jpg";
    // The wanted extension is added and not swapped in: with filter 1, "view.png" becomes
    // "view.png.jpg".
    if (extension != wanted)
        name += std::string(".") + wanted;
    return name;
}

}  // namespace designer
