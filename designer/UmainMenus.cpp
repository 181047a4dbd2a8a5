// The plan's menus: the items of the main menu that drive the plan, the right-button menu and
// the wall-drawing menu, each bound to its handler. Items that only set movie variables are told
// by a table.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Uabout.h"
#include "designer/Uformalign.h"
#include "designer/Uformkeyhelp.h"
#include "designer/Uformmaptool.h"

#include "platform/text/Numbers.h"
#include "platform/ui/ModalForm.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace designer {

namespace {

using Variables = std::vector<std::pair<std::string_view, const char*>>;

// A menu item that sets movie variables in order and may start Timer2.
struct VariableItem {
    // Matched against QMenu objects only. A row whose menu is not found is skipped without a
    // message, so a misspelt name just makes the item vanish.
    const char* menu;  // the menu's object name
    const char* item;  // the item's object name
    const char* caption;
    // Sent from first to last when the item is chosen. Where a row has Cancel or Cancel1 it comes
    // first, ahead of the variables that set up the new tool.
    Variables variables;
    // Rows that leave this out get false: 绘制弧墙 starts the timer, 绘制吊顶 does not.
    bool startsTimer2 = false;
};

// The table is built on the first call and stays in place until the program ends. That lifetime
// matters, because the handlers made in CreatePlanMenus keep references to its rows.
const std::vector<VariableItem>& VariableItems()
{
    // Row order is also menu order, after the items bound by hand: 二维绘图 shows 绘制直墙, 线条 and 房间
    // first and then 绘制弧墙. Inside a row, thickness, colour and heights come before the variable
    // that names the tool, such as ArcWall or OptionNow, so keep that order when adding one. In 平铺
    // the hint goes ahead of TileModules, so that it is sent before the work it announces.
    static const std::vector<VariableItem> items = {
        {"MenuItemDraw", "N29", "绘制弧墙",
         {{protocol::movie::Cancel, "1"}, {protocol::movie::ThickValue, "120"}, {protocol::movie::ColourNow, "0x000000"}, {protocol::movie::ArcWall, "1"},
          {protocol::movie::ShowHelp, "在绘图区依次点取弧墙的起点、中间点和末点,按esc键结束,按c自动闭合"}},
         true},
        {"MenuItemDraw", "N26", "绘制地面",
         {{protocol::movie::Cancel, "1"}, {protocol::movie::ColourNow, "0xcccccc"}, {protocol::movie::Floor, "1"},
          {protocol::movie::ShowHelp, "在绘图区依次点取控制点绘制区域,按esc键结束"}},
         true},
        {"MenuItemDraw", "MenuItem6", "生成地面",
         {{protocol::movie::Cancel, "1"}, {protocol::movie::AutoFloor, "1"}, {protocol::movie::ShowHelp, "在要生成地面的区域中点击鼠标左键"}},
         true},
        {"MenuItemDraw", "N23", "绘制吊顶",
         {{protocol::movie::NullZoom, "1"}, {protocol::movie::ThickValue, "2"}, {protocol::movie::LineType, "L"}, {protocol::movie::ColourNow, "0xffffff"},
          {protocol::movie::ZposValueDrawing, "2600"}, {protocol::movie::HeightValueDrawing, "200"}, {protocol::movie::SplineType, "1"}, {protocol::movie::OptionNow, "实多义线"},
          {protocol::movie::ShowHelp, "在绘图区依次点取控制点绘制吊顶区域,按esc键结束"}}},
        {"MenuItemDraw", "N32", "绘制地台",
         {{protocol::movie::NullZoom, "1"}, {protocol::movie::ThickValue, "2"}, {protocol::movie::LineType, "L"}, {protocol::movie::ColourNow, "0xcccccc"},
          {protocol::movie::ZposValueDrawing, "0"}, {protocol::movie::HeightValueDrawing, "100"}, {protocol::movie::SplineType, "2"}, {protocol::movie::OptionNow, "实多义线"},
          {protocol::movie::ShowHelp, "在绘图区依次点取控制点绘制地台区域,按esc键结束"}},
         true},
        {"MenuItemDraw", "N59", "圆形吊顶",
         {{protocol::movie::NullZoom, "1"}, {protocol::movie::ThickValue, "2"}, {protocol::movie::LineType, "L"}, {protocol::movie::ColourNow, "0xffffff"},
          {protocol::movie::ZposValueDrawing, "2600"}, {protocol::movie::HeightValueDrawing, "200"}, {protocol::movie::SplineType, "1"}, {protocol::movie::OptionNow, "圆形吊顶"},
          {protocol::movie::ShowHelp, "在绘图区依次点取圆心和半径,按esc键取消"}}},
        {"MenuItemDraw", "N27", "文字",
         {{protocol::movie::Cancel, "1"}, {protocol::movie::NullZoom, "1"}, {protocol::movie::ColourNow, "0xcccccc"}, {protocol::movie::OptionNow, "文字"},
          {protocol::movie::ShowHelp, "在绘图区点取文字位置，然后输入文字"}},
         true},
        {"MenuItemDraw", "MNbiaozhu", "两点标注",
         {{protocol::movie::Cancel, "1"}, {protocol::movie::NullZoom, "1"}, {protocol::movie::OptionNow, "两点标注"}}},
        // The tool waits for a click: without the hint the menu item seemed to do nothing.
        {"MenuItemDraw", "N53", "结构标注",
         {{protocol::movie::Cancel, "1"}, {protocol::movie::StructureDimensions, "1"},
          {protocol::movie::ShowHelp, "在墙体外要标注的一侧点击鼠标左键,按esc键结束"}}},
        {"MenuItemDraw", "MenuItemFloorGD", "绘制管道",
         {{protocol::movie::Cancel, "1"}, {protocol::movie::NullZoom, "1"}, {protocol::movie::ThickValue, "32"}, {protocol::movie::LineType, "L"},
          {protocol::movie::ColourNow, "0x0000ff"}, {protocol::movie::ZposValueDrawing, "45"}, {protocol::movie::HeightValueDrawing, "32"}, {protocol::movie::SplineType, "6"},
          {protocol::movie::OptionNow, "多义线管道"}, {protocol::movie::ShowHelp, "在绘图区依次点取控制点绘制管道线,按esc键结束"}}},
        {"MenuItem2D", "N2DGoTop", "置顶", {{protocol::movie::Cancel, "1"}, {protocol::movie::GoTop, "1"}}},
        {"MenuItem2D", "N2DGoBack", "置底", {{protocol::movie::Cancel, "1"}, {protocol::movie::GoBack, "1"}}},
        {"MenuItem2D", "N2DCopy", "复制", {{protocol::movie::Cancel, "1"}, {protocol::movie::CopyObject, "1"}}},
        {"MenuItem2D", "NBreakWalla", "墙体拆分", {{protocol::movie::Cancel, "1"}, {protocol::movie::BreakWall, "1"}}},
        {"MenuItem2D", "N81", "局部旋转", {{protocol::movie::Cancel, "1"}, {protocol::movie::RotateObjects, "90"}}},
        {"MenuItem2D", "NRotAll90", "整体旋转", {{protocol::movie::Cancel, "1"}, {protocol::movie::RotateAll, "90"}}},
        {"RightMenu", "RMenuItemRoomBz", "房间标注", {{protocol::movie::Cancel1, "1"}, {protocol::movie::RoomDimensions, "1"}}},
        {"RightMenu", "RMenuItemGoTop", "物体置顶", {{protocol::movie::Cancel, "1"}, {protocol::movie::GoTop, "1"}}},
        {"RightMenu", "RMenuItemGoBack", "物体置底", {{protocol::movie::Cancel, "1"}, {protocol::movie::GoBack, "1"}}},
        {"RightMenu", "RMenuItemCopy", "复制", {{protocol::movie::Cancel, "1"}, {protocol::movie::CopyObject, "1"}}},
        {"RightMenu", "RMenuItemMirror", "X向镜像", {{protocol::movie::Cancel, "1"}, {protocol::movie::Mirror, "1"}}},
        {"RightMenu", "RMenuItemMirrorY", "Y向镜像", {{protocol::movie::Cancel, "1"}, {protocol::movie::MirrorY, "1"}}},
        {"RMenuItemAllDD", "RMenuItemVomb", "选择整体吊顶", {{protocol::movie::SelectModules, "1"}}},
        {"RMenuItemOneDD", "N77", "平铺", {{protocol::movie::ShowHelp, "正在进行吊顶填充处理..."}, {protocol::movie::TileModules, "1"}}},
    };
    return items;
}

// A check item whose handler toggles the mark itself: Qt's own toggle is undone first.
void BindCheckItem(QAction* action, std::function<void()> handler)
{
    action->setCheckable(true);
    // Qt has already flipped the mark when triggered arrives. For an item that was off, Qt sets it
    // on, the block below sets it off again, and the handler then finds the state from before the
    // click and turns it on itself. Without the undo the two changes would cancel out. The action
    // is also the context object, so the connection ends with it.
    QObject::connect(action, &QAction::triggered, action, [action, handler = std::move(handler)] {
        {
            // Keeps listeners from hearing of the undo. The inner braces end the blocking before
            // the handler runs, so the handler's own change is signalled as usual.
            const QSignalBlocker block(action);
            action->setChecked(!action->isChecked());
        }
        Guarded(handler);
    });
}

}  // namespace

// Binds the hand-written items menu by menu, then creates the right-button and web menus, and last
// turns each table row into an item. Handlers run only when an item is chosen, so members they use
// may still be unset while this runs.
void TFormMain::CreatePlanMenus()
{
    // The search goes through all levels below the window, so it also finds RightMenu and the
    // submenus nested in it.
    const auto menu = [this](const char* name) { return findChild<QMenu*>(QString::fromLatin1(name)); };
    // Binds an item; its handler's errors go to the exception display.
    const auto add = [this](QMenu* into, const char* name, const char* caption, std::function<void()> handler) {
        QAction* action = into->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        // The handler moves into the connection and lives as long as that does; with the window as
        // receiver it is dropped when the window goes. The action is returned so that a caller can
        // add more to it, as the local save does with its keys.
        connect(action, &QAction::triggered, this, [handler = std::move(handler)] { Guarded(handler); });
        return action;
    };

    QMenu* file = menu("MenuItemFile");
    add(file, "N80", "新建...", [this] { NewDesign(); });
    add(file, "NOpenFile", "打开设计文件...", [this] {
        // Downloads may be null, hence the test. Any running downloads are told to stop before the
        // open dialog appears, and saving does the same.
        if (Downloads)
            Downloads->StopDownloads();
        OpenDesignWithDialog();
    });
    add(file, "N12", "保存...", [this] {
        if (Downloads)
            Downloads->StopDownloads();
        (void)SaveDesign();
    });
    // The local saves of the plan and of the 3D scene, with their keys.
    QAction* saveLocal = add(file, "NSaveLocal", "本地保存...\tCtrl+S / F4", [this] {
        // The drawing tools are reset before saving starts. The view then decides what is saved: 3
        // saves the 3D scene, and any other view mode counts as 2, the plan.
        ResetDrawTools();
        (void)SaveLocalData(GetViewMode() == 3 ? 3 : 2);
    });
    // Keys of the window: whichever view has the keyboard (the plan, the 3D view, the object
    // toolbar over either) would keep them for itself or drop them.
    saveLocal->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_F4)});
    add(file, "ManuImpotHx", "导入户型图...", [this] { ManuImpotHxClick(); });
    add(file, "N15", "打印平面图...", [this] { N15Click(); });
    add(file, "N90", "材料处理...", [this] { (void)platform::ui::ShowModal(*FormMaptool); });
    add(file, "N7", "统计...", [this] { RequestProductReport(); });
    add(file, "N17", "退出", [this] { N17Click(); });

    QMenu* settings = menu("MenuItemSet");
    add(settings, "MenuItem37", "网格与贴齐...", [this] { MenuSnapClick(); });
    // Added directly and not through add, which would bind the handler plainly; a check item needs
    // BindCheckItem so that its mark is not flipped twice.
    MenuGridShow = settings->addAction(QStringLiteral("显示网格"));
    MenuGridShow->setObjectName(QStringLiteral("MenuGridShow"));
    MenuGridShow->setChecked(true);
    BindCheckItem(MenuGridShow, [this] { MenuGridShowClick(); });
    add(settings, "MenuItem40", "参数设置", [this] { MenuItem40Click(); });

    QMenu* draw = menu("MenuItemDraw");
    // Written by hand and not as a table row because the wall's thickness and height are read from
    // PlanSide at the click, while the table holds only fixed texts.
    add(draw, "MNfreewall", "绘制直墙", [this] {
        SetMovieVariable(protocol::movie::Cancel, "1");
        // Puts the mouse pointer in the middle of the plan panel, away from the menu, before the
        // tool is set up.
        QCursor::setPos(Panel2D->mapToGlobal(Panel2D->rect().center()));
        SetMovieVariable(protocol::movie::ColourNow, "0");
        SetMovieVariable(protocol::movie::ThickValue, platform::text::FormatInt(PlanSide.DefaultWallThick));
        // The wall height travels as the value of FreeWall itself: a DefaultWallHeight of 2800 is
        // sent as "2800". Colour and thickness go out before it.
        SetMovieVariable(protocol::movie::FreeWall, platform::text::FormatInt(PlanSide.DefaultWallHeight));
        SetMovieVariable(protocol::movie::ShowHelp, "依次点取墙的起始点和终点,按esc键结束,按c自动闭合");
    });
    add(draw, "MenuItem12", "线条", [this] { MNplineClick(); });
    add(draw, "MNRoom", "房间...", [this] {
        // Checking a button from code does not send clicked, so the handler is called directly
        // afterwards. The mark is set first because a real click on a checkable button also
        // changes the mark before its handler runs.
        ToolButtonList[static_cast<std::size_t>(DrawTool::Room)]->setChecked(true);
        SButtonRoomClick();
    });

    QMenu* edit = menu("MenuItem2D");
    // The palette's tools are reset and Cancel1 is sent before Undo; redo below follows the same
    // three steps.
    add(edit, "N9", "取消操作", [this] {
        ResetDrawTools();
        SetMovieVariable(protocol::movie::Cancel1, "1");
        SetMovieVariable(protocol::movie::Undo, "1");
    });
    add(edit, "NRedo", "重做\tCtrl+Y", [this] {
        ResetDrawTools();
        SetMovieVariable(protocol::movie::Cancel1, "1");
        SetMovieVariable(protocol::movie::Redo, "1");
    });
    add(edit, "NDelete", "删除", [this] { DeleteSelectedObject(); });
    add(edit, "N2DMove", "移动", [this] { RMenuItemMoveClick(); });
    add(edit, "NOffsetWall", "墙体偏移", [this] { NOffsetWallClick(); });
    add(edit, "N73", "对齐", [] {});  // empties the product report's user id, which is never filled
    add(edit, "MenuItem22", "物体属性...", [this] { RMenuItemPropClick(); });
    add(edit, "MenuItem23", "物体颜色...", [this] { RMenuItemColorClick(); });
    add(edit, "N62", "冻结物体", [this] { TMFreezeObjClick(); });
    add(edit, "N63", "字体设置", [this] { RMenuItemFontClick(); });
    add(edit, "N65", "底图比例", [this] { RMenuItemHxresizeClick(); });
    add(edit, "N66", "恢复底图", [this] { RMenuItemRemapClick(); });
    // The action itself comes from CreateMenus; only its handler is added here.
    BindCheckItem(NHideTop, [this] { NHideTopClick(); });
    NHideFloor = edit->addAction(QStringLiteral("隐藏地面"));
    NHideFloor->setObjectName(QStringLiteral("NHideFloor"));
    NHideFloor->setCheckable(true);

    add(menu("MenuItem3D"), "N92", "线条设置", [this] { Send3dCommand(protocol::CommandLoftSettings, ""); });
    // Must run before the loop over the table: rows naming RightMenu, RMenuItemAllDD or
    // RMenuItemOneDD find their menus only once these exist, and would be skipped otherwise.
    CreateRightMenus();
    CreateWebMenus();

    for (const VariableItem& row : VariableItems()) {
        QMenu* into = menu(row.menu);
        if (into == nullptr)
            continue;
        // The handler holds a reference to the row, not a copy. This works because the table is
        // static and constant; rows from a temporary list would be gone by the time of the click.
        add(into, row.item, row.caption, [this, &row] {
            for (const auto& [name, value] : row.variables)
                SetMovieVariable(name, value);
            // Starting a running timer would begin its interval anew. With the test, a Timer2 that
            // is 3 of its 8 seconds in still fires after the remaining 5.
            if (row.startsTimer2 && !Timer2->isActive())
                Timer2->start();
        });
    }
}

void TFormMain::N24Click()
{
    // The dialog lives on the stack and is destroyed when the handler returns. Having the window
    // as parent is no second owner then, since a destroyed Qt object first takes itself off its
    // parent's list.
    TFormAbout about(this);
    (void)platform::ui::ShowModal(about);
}

// Builds the right-button menu with its two submenus and the wall-drawing menu; nothing is shown
// here. CreatePlanMenus later appends table rows to the first three, so their last items are not
// found in this method.
void TFormMain::CreateRightMenus()
{
    const auto add = [this](QMenu* into, const char* name, const char* caption, std::function<void()> handler) {
        QAction* action = into->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [handler = std::move(handler)] { Guarded(handler); });
        return action;
    };
    // The window as parent both frees the menu and makes it reachable by findChild, which starts
    // from the window.
    RightMenu = new QMenu(this);
    RightMenu->setObjectName(QStringLiteral("RightMenu"));
    QAction* web = RightMenu->addAction(QStringLiteral("网上产品库"));
    web->setObjectName(QStringLiteral("RMenuItemWeb"));
    BindCheckItem(web, [this] { RMenuItemWebClick(); });
    // A hidden action keeps its place, so if it is made visible it appears at the top of the menu.
    web->setVisible(false);
    add(RightMenu, "RMenuItemProp", "物体属性", [this] { RMenuItemPropClick(); });
    add(RightMenu, "RMenuItemColor", "颜色设置", [this] { RMenuItemColorClick(); });
    add(RightMenu, "RMenuItemFont", "字体设置", [this] { RMenuItemFontClick(); });
    add(RightMenu, "TMFreezeObj", "冻结物体", [this] { TMFreezeObjClick(); });
    add(RightMenu, "RMenuItemMove", "移动", [this] { RMenuItemMoveClick(); });
    add(RightMenu, "RMenuItemArray", "阵列复制", [this] { RMenuItemArrayClick(); });
    // Opened with show, so this handler returns at once and does not wait for the form to close.
    add(RightMenu, "RMenuItemAlign", "对齐", [this] { FormAlign->show(); });
    add(RightMenu, "RMenuItemOffset", "偏移复制", [] {});
    add(RightMenu, "RMenuItemArraw", "转方向线", [this] { MnArrawClick(); });
    add(RightMenu, "RMenuItemOffsetWall", "线型建墙", [] {});
    add(RightMenu, "RMenuItemRemap", "恢复底图", [this] { RMenuItemRemapClick(); });
    add(RightMenu, "RMenuItemHxresize", "底图比例", [this] { RMenuItemHxresizeClick(); });

    QMenu* whole = RightMenu->addMenu(QStringLiteral("整体操作"));
    whole->setObjectName(QStringLiteral("RMenuItemAllDD"));
    // The submenu and the action that opens it share one name. The lookup in CreatePlanMenus asks
    // for a QMenu, so it gets the submenu and not the action.
    whole->menuAction()->setObjectName(QStringLiteral("RMenuItemAllDD"));
    struct Align {
        const char* item;
        const char* caption;
        const char* type;
    };
    // Six items share one handler and differ only in the text passed to it: 上对齐 calls
    // RMenuItemTopClick with "top". The lambda copies that pointer out of the loop variable, which
    // is gone after the loop, while the literal it points to stays valid.
    for (const Align& align : {Align{"RMenuItemTop", "上对齐", "top"}, Align{"RMenuItemBottom", "下对齐", "bottom"},
                               Align{"RMenuItemLeft", "左对齐", "left"}, Align{"RMenuItemRight", "右对齐", "right"},
                               Align{"RMenuItemCenterY", "上下居中", "centery"},
                               Align{"RMenuItemCenterX", "左右居中", "centerx"}})
        add(whole, align.item, align.caption, [this, type = align.type] { RMenuItemTopClick(type); });

    QMenu* single = RightMenu->addMenu(QStringLiteral("单个操作"));
    single->setObjectName(QStringLiteral("RMenuItemOneDD"));
    single->menuAction()->setObjectName(QStringLiteral("RMenuItemOneDD"));
    struct Fill {
        const char* item;
        const char* caption;
    };
    // Here the item's own object name is what tells NFillClick which copy is wanted, so renaming
    // an item changes the argument its handler receives. 平铺 joins these six from the table.
    for (const Fill& fill : {Fill{"NFillX", "行复制"}, Fill{"NFillXLeft", "左复制"}, Fill{"NFillXRight", "右复制"},
                             Fill{"NFillY", "列复制"}, Fill{"NFillYUp", "上复制"}, Fill{"NFillYDown", "下复制"}})
        add(single, fill.item, fill.caption, [this, item = fill.item] { NFillClick(item); });

    PopupMenuWall = new QMenu(this);
    PopupMenuWall->setObjectName(QStringLiteral("PopupMenuWall"));
    add(PopupMenuWall, "MenuItemLineset", "设置尺寸", [this] { MenuItemLinesetClick(); });
    add(PopupMenuWall, "N85", "继续", [] {});
    // 取消 sends Cancel and leaves the palette's tools alone, while 结束 sends Cancel1 and then resets
    // them as well.
    add(PopupMenuWall, "N86", "取消", [this] { SetMovieVariable(protocol::movie::Cancel, "1"); });
    add(PopupMenuWall, "N87", "结束", [this] {
        SetMovieVariable(protocol::movie::Cancel1, "1");
        ResetDrawTools();
    });
}

}  // namespace designer
