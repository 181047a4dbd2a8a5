// Calls into the 3D library and the switches between the plan and the 3D layout.
#include "designer/Umain.h"
#include "designer/Uformrender.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/win/WindowHandle.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

#include <utility>

namespace designer {

namespace {

constexpr char FunctionCallFailed[] = "函数调用失败。";

void ReportLibraryException(std::uint64_t owner)
{
    platform::ui::MessageBox("3D发生意外！系统尝试继续运行。", "操作提示：", platform::ui::Buttons::Ok,
                             platform::ui::Icon::Information, owner);
}

}  // namespace

void TFormMain::Start3dView()
{
    if (started3d)
        return;
    started3d = true;
    Quva3d.Load(AppDir + "/libquva3d.so");
    Create3dView(Trim(GetListKeyValue("SoftDevice", IniSettings)) == "1");
    Send3dCommand(protocol::CommandShowMap, "1");
    Send3dCommand(protocol::CommandModelMirrors, "0");
    Send3dCommand(protocol::CommandWalkThrough, "1");
    // 左绕 and 右绕 turn the view three of the library's small steps a tick.
    Send3dCommand(protocol::CommandOrbitStep, "3");
}

void TFormMain::Create3dView(bool softwareDevice)
{
    if (!Quva3d.Loaded())
        return;
    const auto create = Quva3d.Find<CreateD3dNewFunction>("CreateD3dNew");
    if (create == nullptr) {
        platform::ui::ShowMessage(FunctionCallFailed);
        return;
    }
    try {
        Exchange3d.D3dWindow = create(platform::win::HandleOf(Panel3D), AppDir.c_str(), softwareDevice ? 1 : 0);
        if (Exchange3d.D3dWindow == 0)
            platform::ui::ShowMessage("请检查你的显示系统是否支持D3D。");
    } catch (...) {
        platform::ui::ShowMessage("3D意外退出！\n请检查你的显示系统是否支持D3D。");
    }
}

void TFormMain::Send3dCommand(int id, std::string_view text)
{
    (void)Run3dCommand(id, text);
}

bool TFormMain::Run3dCommand(int id, std::string_view text)
{
    std::string buffer(text);
    return RunLibraryCommand(id, buffer);
}

std::optional<std::string> TFormMain::Ask3dCommand(int id, std::string_view text)
{
    std::string buffer(text);
    if (!RunLibraryCommand(id, buffer))
        return std::nullopt;
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

bool TFormMain::RunLibraryCommand(int id, std::string& buffer)
{
    Start3dView();
    if (!Quva3d.Loaded())
        return false;
    const auto command = Quva3d.Find<MainCommandFunction>("MainCommand");
    if (command == nullptr) {
        platform::ui::ShowMessage(FunctionCallFailed);
        return false;
    }
    // The scene 清单 left standing goes: the library keeps its work again first.
    if (id == protocol::CommandClearScene)
        Design.PlanSceneReplaced();
    int status = 0;
    try {
        // The library takes a writable text.
        status = command(id, buffer.data());
    } catch (...) {
        status = -1;
    }
    // -1 is the library's report of an exception it caught inside the command.
    if (status == -1)
        ReportLibraryException(Exchange3d.D3dWindow);
    return status == 1;
}

void TFormMain::Panel3DResize()
{
    // Qt lays the panel out only once the window shows, after the library made its window at
    // the panel's size then: the library's window follows the panel from then on.
    if (Exchange3d.D3dWindow == 0)
        return;
    if (const auto resize = Quva3d.Find<ResizeWinFunction>("ResizeWin"))
        (void)resize();
}

void TFormMain::Show3dSceneText(std::string_view text, int type, int mode)
{
    Start3dView();
    if (!Quva3d.Loaded())
        return;
    const auto show = Quva3d.Find<Show3dSceneFunction>("Show3dScene");
    if (show == nullptr) {
        platform::ui::ShowMessage(FunctionCallFailed);
        return;
    }
    const std::string scene(text);
    // The scene built replaces the one 清单 left standing, and takes the work that one held.
    Design.PlanSceneReplaced();
    try {
        (void)show(scene.c_str(), type, mode);
    } catch (...) {
        ReportLibraryException(Exchange3d.D3dWindow);
    }
}

void TFormMain::SendSceneTo3d(std::string_view text, int type, int mode)
{
    // The build takes the program's thread for seconds on a large design: the pointer says so,
    // and the status line tells how far it is (LoadProgress).
    const platform::ui::WaitCursor wait;
    SetHelpText("正在生成三维数据．．．．．．");
    repaint();
    const std::string scene = WithPackagePassword(text, type);
    Enter3dLayout();
    repaint();
    Design.CurrentSceneText = scene;
    Show3dSceneText(scene, type, mode);
    After3dSceneShown(type);
}

void TFormMain::After3dSceneShown(int type)
{
    if (type == 3)
        SetHelpTextColor("当前为Mobrek场景，可以替换物体材料，不能改变模型", 255);
    else
        SetHelpText("鼠标左键选择或移动物体，右键菜单切换选项，按住左键移动浏览房间");
    (void)platform::fs::SetCurrentFolder(AppDir);
    if (!Design.PendingRenderText.empty()) {
        const std::string request = std::exchange(Design.PendingRenderText, {});
        SetHelpText(FormRender->RenderStartedHelp(Run3dCommand(protocol::CommandRender, request)));
    }
}

std::string TFormMain::WithPackagePassword(std::string_view text, int type) const
{
    std::string scene(text);
    const std::string password = PackagePassword();
    if (type == 2) {
        // The library turns a model text's "!" into "&": the pair ends the record either way.
        scene += "&QvpWord=" + password;
        if (GetListKeyValue("qvpword", IniSettings).empty())
            scene += "!";
    } else {
        scene += "!QvpWord=" + password + "!";
    }
    return scene;
}

void TFormMain::Enter3dLayout()
{
    // The library's window exists before its page shows, so that it follows the page's layout.
    Start3dView();
    NotebookPanel->setCurrentIndex(0);
    ImageMain->setFixedWidth(774);
    SButtonBuilding->setEnabled(false);
    MenuItem3D->setEnabled(true);
    MenuItemCabinet->setEnabled(true);
    MenuItem2D->setEnabled(false);
    MenuItemDraw->setEnabled(false);
    N3DReflect->setEnabled(true);
    N3DHideOut->setEnabled(true);
    PanelTab->hide();
    PanelPage->hide();
    PanelFunc->show();
    NSaveModel->setEnabled(true);
    NameDropControl();
}

void TFormMain::SetPlanModeMenus()
{
    NotebookPanel->setCurrentIndex(1);
    ImageMain->setFixedWidth(650);
    SButtonBuilding->setEnabled(true);
    MenuItem3D->setEnabled(false);
    MenuItemCabinet->setEnabled(false);
    N3DReflect->setEnabled(false);
    N3DHideOut->setEnabled(false);
    MenuItem2D->setEnabled(true);
    MenuItemDraw->setEnabled(true);
    NSaveModel->setEnabled(false);
    PanelTab->hide();
    PanelPage->hide();
    PanelFunc->show();
    SetHelpText("点击房间按钮创建规则房间或画墙绘制任意户型");
    NameDropControl();
}

int TFormMain::GetViewMode() const
{
    switch (NotebookPanel->currentIndex()) {
    case 1: return 2;
    case 0: return 3;
    default: return 0;
    }
}

}  // namespace designer
