// The object panels' placement, button and size rules.
#include "designer/ObjectPanelRules.h"

#include "designer/Upubfuntion.h"

#include "platform/text/Numbers.h"

#include <algorithm>
#include <cmath>

namespace designer {

namespace {

bool Has(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// The form opens away from the anchor, with a corner at the pointer point. With the default body,
// P (500, 300) and C (600, 400) put the panel at (500, 300) and the pointer at (1, 0); P (700,
// 500) with the same C puts them at (340, 218) and (309, 232).
PopPlacement PlacePop(QPoint pointerPoint, QPoint anchorPoint, int bodyHeight)
{
    QRect shape = PopShapeRect;
    shape.setHeight(bodyHeight);
    PopPlacement placed;
    if (pointerPoint.y() < anchorPoint.y()) {
        placed.pointer.setY(shape.top());
        placed.panel.setY(pointerPoint.y());
    } else {
        placed.pointer.setY(shape.top() + shape.height() - PopPointerSide);
        placed.panel.setY(pointerPoint.y() - shape.height());
    }
    if (pointerPoint.x() < anchorPoint.x()) {
        // The extra pixel, here and on the right side, makes the pointer picture overlap the body
        // by one column, so no gap shows between them.
        placed.pointer.setX(shape.left() - PopPointerSide + 1);
        placed.panel.setX(pointerPoint.x());
    } else {
        placed.pointer.setX(shape.left() + shape.width() - 1);
        placed.panel.setX(pointerPoint.x() - shape.width() - shape.left() - PopPointerSide);
    }
    return placed;
}

std::array<QPoint, 4> PointerPoints(QPoint pointer)
{
    // Relies on the positions PlacePop gives: the pointer's x is 1 on the left and 309 on the
    // right. In each set the second point is the tip, in the outer corner near the pointer point.
    const bool right = pointer.x() > 49;
    const bool atTop = pointer.y() == PopShapeRect.top();
    if (right && !atTop)
        return {QPoint(0, 0), QPoint(49, 49), QPoint(0, 24), QPoint(0, 49)};
    if (right)
        return {QPoint(0, 49), QPoint(49, 0), QPoint(0, 24), QPoint(0, 0)};
    if (atTop)
        return {QPoint(49, 49), QPoint(0, 0), QPoint(49, 24), QPoint(49, 0)};
    return {QPoint(49, 0), QPoint(0, 49), QPoint(49, 24), QPoint(49, 49)};
}

std::string PriceLabel(std::string_view price)
{
    double value = 0;
    if (price.empty() || !platform::text::TryParseDouble(price, value))
        return "价格：" + std::string(price);
    return "价格：" + platform::text::FormatFixed(value, 2);
}

PopButtons PopButtonsFor(std::string_view objectText, int viewMode)
{
    const std::string nodeType = GetKeyValue("nodetype", objectText);
    const bool wall = nodeType == "3";
    // Walls, node type 1 and objects whose name contains "roomobj" count as structure and lose the
    // product rows.
    const bool structure = wall || nodeType == "1" || Has(GetKeyValue("objname", objectText), "roomobj");
    double width = 0, length = 0;
    // Both numbers must parse, or the sizes count as not swapped. Magnitudes are compared, so
    // -2250 against 900 is still the longer side.
    const bool widthLonger = platform::text::TryParseDouble(GetKeyValue("width", objectText), width)
                             && platform::text::TryParseDouble(GetKeyValue("length", objectText), length)
                             && std::fabs(width) > std::fabs(length);
    // A wall swaps the two whatever its numbers; other structure never does.
    const bool lengthFromWidth = wall || (!structure && widthLonger);
    if (viewMode != 2)
        return {"", nodeType == "0" || nodeType == "2" || nodeType == "4", !structure, lengthFromWidth};
    const std::string objType = GetKeyValue("objtype", objectText);
    if (wall)
        return {"墙体参数", false, false, true};
    if (nodeType == "1")
        return {"地面参数", false, false};
    // Tested before the general structure case, so a node type 4 object gets this caption even
    // when its name contains "roomobj".
    if (nodeType == "4")
        return {"门窗参数", true, true, lengthFromWidth};
    if (structure)
        return {"房间参数", false, false};
    if (nodeType == "2" && (objType == "1" || objType == "3"))
        return {"收边参数", false, true, lengthFromWidth};
    return {"", true, true, lengthFromWidth};
}

int ToolButtonSet::Width() const
{
    // The four basic buttons alone give 4 x 37 + 4 = 152.
    return static_cast<int>(std::count(visible.begin(), visible.end(), true)) * ToolButtonWidth + 4;
}

ToolButtonSet ToolButtonsFor(std::string_view selection, int viewMode)
{
    using enum ToolButton;
    const bool in3d = viewMode == 3;
    ToolButtonSet set;
    const auto show = [&set](ToolButton button, bool on = true) { set.visible[static_cast<std::size_t>(button)] = on; };
    // Starts from a basic set that the node type then adds to or takes from. The last call for a
    // button wins, so the order of the steps below matters.
    for (const ToolButton button : {Info, Copy, Rot, Del})
        show(button);
    show(Mirror, in3d);
    show(Mat, in3d);

    const std::string nodeText = GetKeyValue("nodetype", selection);
    const std::string objName = GetKeyValue("ObjName", selection);
    if (!nodeText.empty()) {
        const int n = StrToInt(nodeText);
        // In the plan, node type 3 gets no further change and ends with Info, Copy and Del.
        if (n >= 1 && n <= 3) {
            show(Mirror, false);
            show(Rot, false);
            if (in3d) {
                show(Copy, false);
                // In 3D only node type 2 keeps Del.
                show(Del, n == 2);
                show(Color);
                show(Puzhuan);
                if (n == 2) {
                    // Offered only when the object's name marks it as a ceiling face.
                    show(Top, Has(objName, "顶面"));
                    show(Mat);
                    set.modelCategory = "吊灯";
                    set.modelHint = "放置吊灯";
                    set.materialCategory = "18";
                } else if (n == 1) {
                    set.modelCategory = "家具";
                    set.modelHint = "放置家具";
                    set.materialCategory = "104";
                } else {
                    set.modelCategory = "饰品";
                    set.modelHint = "放置饰品";
                    set.materialCategory = "18";
                }
                show(Model);
            } else if (n == 1) {
                show(Copy, false);
                show(Del);
                show(Model);
                show(Mat);
                set.modelCategory = "家具";
                set.modelHint = "放置家具";
                set.materialCategory = "104";
            } else if (n == 2) {
                show(Pos);
            }
        } else if (n == 4) {
            show(Rot, false);
            if (in3d)
                show(Frame);
        } else if (n == 5) {
            if (in3d)
                set.materialCategory = "104";
        } else if (n == 6 || n == 16 || n == 17) {
            show(Copy, false);
            show(Rot, false);
            show(Mirror, false);
            show(Scale);
            show(LineSet);
        } else if (n == 10) {
            show(OnOff);
            show(Pos);
            if (Has(objName, "窗")) {
                // A window takes back the Pos button shown just above and gets Frame instead, so
                // this check has to follow it.
                show(Rot, false);
                show(Pos, false);
                show(Frame);
            }
        } else if (n == 11) {
            for (const ToolButton button : {Mirror, Rot, Copy, Mat})
                show(button, false);
            show(Color);
        } else if (n == 0) {
            show(Pos);
            const double w = platform::text::ParseDouble(GetKeyValue("width", selection));
            const double l = platform::text::ParseDouble(GetKeyValue("length", selection));
            const double h = platform::text::ParseDouble(GetKeyValue("height", selection));
            // Picks out thin, upright pieces: width 900, length 40, height 2000 gives ratios 22.5
            // and 50 and shows Frame, while a length of 580 gives about 1.6 and does not.
            if (w / l > 2 && h / l > 2 && w > 100 && h > 100)
                show(Frame);
        }
    }
    // Runs after the node type rules because it gives these doors back the Rot button that node
    // type 4 has removed. It also applies when there is no node type.
    if (!in3d) {
        const std::string planName = GetKeyValue("objname", selection);
        if (Has(planName, "平开门") || Has(planName, "双开门"))
            show(Rot);
    }
    return set;
}

std::optional<std::string> MaterialCategoryFor(std::string_view nodeType)
{
    if (nodeType == "1" || nodeType == "5" || nodeType == "4")
        return "地面材料";
    if (nodeType == "3")
        return "墙面材料";
    // "1", "3", "4" and "5" have been answered above, so in plain digits the first range only adds
    // "2"; "14" to "17" match the second, and "6" gives nothing.
    const int n = StrToInt(nodeType);
    if ((n >= 2 && n <= 5) || (n >= 14 && n <= 17))
        return "装饰材料";
    return std::nullopt;
}

QSize MaterialThumbnailSize(QSize picture)
{
    if (picture.width() <= 512)
        return picture;
    // Widened before the multiplication so a tall picture cannot overflow an int. 1000 x 333
    // becomes 512 x 170, the fraction cut off.
    return {512, static_cast<int>(static_cast<long long>(picture.height()) * 512 / picture.width())};
}

int PixelsToMillimetres(int pixels, double dotsPerInch)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(dotsPerInch > 0))
        return 0;
    // 96 pixels at 96 dpi are 25.4 mm and give 25.
    return static_cast<int>(std::trunc(pixels * 25.4 / dotsPerInch));
}

}  // namespace designer
