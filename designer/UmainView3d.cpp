// The 3D view's tool strip (view buttons, held motion, option boxes), its menu items and the
// model file opening.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/FormParts.h"

#include "platform/fs/CurrentFolder.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"
#include "protocol/HostProtocol.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <vector>

namespace designer {

namespace {

// One row of a button table. The name becomes the button's Qt object name, and the click handlers
// find the row again by comparing that name, so it must be unique within its table.
struct ViewButton {
    const char* name;
    const char* caption;
    int id;  // the view command, or the motion code
};

// One-shot views: a click sends the id itself as the command. Row order is the order on the strip.
constexpr ViewButton ViewButtons[] = {
    {"ToolButtonViewReset", "初始", protocol::CommandInitialView},
    {"ToolButtonViewXy", "平视", protocol::CommandCameraView},
    {"ToolButtonViewAxis", "鸟瞰", protocol::CommandAxisView},
    {"ToolButtonViewTop", "顶视", protocol::CommandTopView},
};

// Here the id is not a command but a code sent as the text of CommandViewStep. The row order is
// binding: CreateViewTools hands the buttons to its four members by position, so a moved row would
// swap them.
constexpr ViewButton MotionButtons[] = {
    {"ToolButtonViewUp", "抬头", 5},
    {"ToolButtonViewDown", "低头", 6},
    {"ToolButtonViewRot1", "左绕", 8},
    {"ToolButtonViewRot", "右绕", 7},
};

// An item of the 3D menu: a command with a fixed text, or a tick that sends "1"/"0".
struct MenuRow {
    // A menu of this name must already exist under the form when Create3dMenus runs, because the
    // lookup result is used directly.
    const char* menu;  // the menu's object name
    const char* name;
    const char* caption;
    int id;
    const char* text;  // nullptr: a toggle
    // The starting tick only. Setting it sends nothing to the 3D side, since QAction emits
    // triggered for a user's choice and not for setChecked.
    bool ticked = false;
};

// The rows are built on the first call and live until the program ends. Create3dMenus depends on
// this: its click handlers hold references into the vector, so returning a copy, or changing the
// vector later, would leave them dangling.
const std::vector<MenuRow>& MenuRows()
{
    // Rows for the two menus may be mixed. Items are appended as they come, so only the order
    // among rows of the same menu shows on screen.
    static const std::vector<MenuRow> rows = {
        {"MenuItem3D", "N3DColor", "物体颜色", protocol::CommandColour, ""},
        {"MenuItem3D", "N3DSelName", "名称选择", protocol::CommandSelectByName, ""},
        {"MenuItem3D", "N3DSize", "物体尺寸", protocol::CommandNodeSize, ""},
        {"MenuItem3D", "N3DMaterial", "材质编辑", protocol::CommandMaterialEditor, ""},
        {"MenuItem3D", "N3DLight", "灯光编辑", protocol::CommandLightSettings, ""},
        {"MenuItem3D", "N3DBackImage", "背景图像", protocol::CommandBackground, ""},
        {"MenuItem3D", "N3DOutLight", "生成户外光", protocol::CommandWindowLight, ""},
        {"MenuItem3D", "N3DNoBack", "取消背景", protocol::CommandRemoveBackground, ""},
        {"MenuItemSet", "N3DReflect", "物体反射显示", protocol::CommandModelMirrors, nullptr},
        {"MenuItemSet", "N3DSnap", "自动贴齐", protocol::CommandAutoAlign, nullptr, true},
        {"MenuItemSet", "N3DReload", "重新加载", protocol::CommandModelReader, nullptr},
        {"MenuItem3D", "N3DMerge", "合并物体", protocol::CommandCombineSelection, ""},
        {"MenuItem3D", "N3DAlign", "对齐物体", protocol::CommandAlignSelection, ""},
        {"MenuItem3D", "N3DMakeLight", "生成光源", protocol::CommandLampLight, ""},
        {"MenuItem3D", "N3DUndo", "撤销操作", protocol::CommandUndo, ""},
        {"MenuItemSet", "N3DHideOut", "隐藏房间外物体", protocol::CommandSameRoomOnly, nullptr},
        {"MenuItem3D", "N3DCamera", "相机设置", protocol::CommandCameraSettings, ""},
        {"MenuItem3D", "N3DDay", "白天环境", protocol::CommandDayNight, "1"},
        {"MenuItem3D", "N3DNight", "夜晚环境", protocol::CommandDayNight, "2"},
        {"MenuItem3D", "N3DLightBand", "生成灯带", protocol::CommandCeilingLightBand, ""},
    };
    return rows;
}

}  // namespace

// PanelTool3D must exist before this runs. The buttons of both tables, the two option boxes and
// the closing stretch go into one row from left to right, so the stretch keeps them packed at the
// left.
void TFormMain::CreateViewTools()
{
    auto* row = new QHBoxLayout(PanelTool3D);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("视图操作"), PanelTool3D));
    const auto button = [this, row](const ViewButton& view) {
        auto* made = Named(new QToolButton(PanelTool3D), view.name);
        made->setText(QString::fromUtf8(view.caption));
        made->setToolTip(made->text());
        row->addWidget(made);
        return made;
    };
    for (const ViewButton& view : ViewButtons) {
        QToolButton* made = button(view);
        // The outer lambda copies the pointer, because the loop variable is long gone when a click
        // arrives.
        connect(made, &QToolButton::clicked, this, [this, made] { Guarded([&] { ToolButtonViewResetClick(made); }); });
    }
    std::vector<QToolButton*> motion;
    for (const ViewButton& view : MotionButtons) {
        QToolButton* made = button(view);
        // Qt flips a checkable button before it emits clicked, so ToolButtonViewUpClick reads the
        // new state and not the old one.
        made->setCheckable(true);
        connect(made, &QToolButton::clicked, this, [this, made] { Guarded([&] { ToolButtonViewUpClick(made); }); });
        motion.push_back(made);
    }
    // Positions follow MotionButtons: up, down, Rot1, then Rot.
    ToolButtonViewUp = motion[0];
    ToolButtonViewDown = motion[1];
    ToolButtonViewRot1 = motion[2];
    ToolButtonViewRot = motion[3];
    CheckBoxSnap3D = Named(new QCheckBox(QStringLiteral("附着表面"), PanelTool3D), "CheckBoxSnap3D");
    CheckBoxSnap3D->setToolTip(QStringLiteral("放置到物体表面"));
    CheckBoxReplace = Named(new QCheckBox(QStringLiteral("替换"), PanelTool3D), "CheckBoxReplace");
    CheckBoxReplace->setToolTip(QStringLiteral("替换原物体"));
    for (QCheckBox* box : {CheckBoxSnap3D, CheckBoxReplace}) {
        row->addWidget(box);
        // The clicked signal comes from the user's action alone, so a tick set by code through
        // setChecked sends no command.
        connect(box, &QCheckBox::clicked, this, [this, box] { Guarded([&] { CheckBoxCrosswallClick(box); }); });
    }
    row->addStretch();

    TimerView = Named(new QTimer(this), "TimerView");
    // A tick every 10 ms asks for up to 100 view steps a second. The timer is only prepared here;
    // pressing a motion button starts it.
    TimerView->setInterval(10);
    connect(TimerView, &QTimer::timeout, this, [this] { Guarded([this] { TimerViewTimer(); }); });
}

// Serves all four view buttons. The sender's object name picks the row, and a sender that matches
// none does nothing.
void TFormMain::ToolButtonViewResetClick(QObject* sender)
{
    for (const ViewButton& view : ViewButtons) {
        if (sender->objectName() == QLatin1String(view.name)) {
            // Held motion ends before the command goes out; a timer still running would go on
            // sending steps over the view just chosen.
            StopViewMotion();
            Send3dCommand(view.id, "");
            return;
        }
    }
}

// Starts, switches or ends the held motion. A click on "左绕" stores 8 and starts the timer, which
// then sends "8" at each tick until the button is raised.
void TFormMain::ToolButtonViewUpClick(QObject* sender)
{
    auto* clicked = qobject_cast<QToolButton*>(sender);
    for (const ViewButton& view : MotionButtons) {
        // A sender that is not a QToolButton casts to null, matches no row and leaves code and
        // timer as they were.
        if (clicked == nullptr || clicked->objectName() != QLatin1String(view.name))
            continue;
        // Stored before the timer starts, so the first tick already carries the new code.
        Exchange3d.MotionCode = view.id;
        // One group: at most one button down, a second click raises it.
        if (clicked->isChecked()) {
            // Raising the others with setChecked emits toggled but not clicked, so this handler is
            // not entered again for them. Going from up to down thus changes the code from 5 to 6
            // and merely restarts the running timer.
            for (QToolButton* other : {ToolButtonViewUp, ToolButtonViewDown, ToolButtonViewRot, ToolButtonViewRot1}) {
                if (other != clicked)
                    other->setChecked(false);
            }
            TimerView->start();
        } else {
            TimerView->stop();
        }
        return;
    }
}

// The code is read afresh at each tick, so a switch of buttons takes effect at the next one.
void TFormMain::TimerViewTimer()
{
    Send3dCommand(protocol::CommandViewStep, platform::text::FormatInt(Exchange3d.MotionCode));
}

// Tells the boxes apart by pointer, not by name, so both members must be set before the first
// click. Other senders are ignored.
void TFormMain::CheckBoxCrosswallClick(QObject* sender)
{
    if (sender == CheckBoxSnap3D)
        Send3dCommand(protocol::CommandDropOption5014, CheckBoxSnap3D->isChecked() ? "1" : "0");
    else if (sender == CheckBoxReplace)
        Send3dCommand(protocol::CommandDropOption5016, CheckBoxReplace->isChecked() ? "1" : "0");
}

// Appends to MenuItem3D, MenuItemSet and MenuItemFile, which must all exist by now. The table's
// rows come first and the items with handlers of their own follow.
void TFormMain::Create3dMenus()
{
    const auto menu = [this](const char* name) { return findChild<QMenu*>(QString::fromLatin1(name)); };
    for (const MenuRow& row : MenuRows()) {
        QAction* action = menu(row.menu)->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.text == nullptr) {
            action->setCheckable(true);
            action->setChecked(row.ticked);
        }
        // The row is captured by reference, which holds because the table is static. N3DSnap
        // starts ticked, so its first click unticks it and sends "0"; N3DDay has a fixed text and
        // sends "1" each time.
        connect(action, &QAction::triggered, this, [this, action, &row] {
            Guarded([&] { Send3dCommand(row.id, row.text ? row.text : (action->isChecked() ? "1" : "0")); });
        });
    }
    // These lookups must follow the loop, which gives the actions their names.
    N3DReflect = findChild<QAction*>(QStringLiteral("N3DReflect"));
    N3DHideOut = findChild<QAction*>(QStringLiteral("N3DHideOut"));

    QAction* hint = menu("MenuItemSet")->addAction(QStringLiteral("显示提示"));
    hint->setObjectName(QStringLiteral("N3DHint"));
    hint->setCheckable(true);
    hint->setChecked(true);
    // This tick acts on the form alone and sends no command. Only a click copies it to
    // HintVisible; the starting tick above does not.
    connect(hint, &QAction::triggered, this, [this, hint] {
        HintVisible = hint->isChecked();
        PanelHelp->setVisible(HintVisible);
    });

    QAction* hideTop = menu("MenuItem3D")->addAction(QStringLiteral("顶视隐藏吊顶"));
    hideTop->setObjectName(QStringLiteral("NHideTop3D"));
    hideTop->setCheckable(true);
    hideTop->setChecked(true);
    connect(hideTop, &QAction::triggered, this,
            [this, hideTop] { Guarded([&] { Send3dCommand(protocol::CommandHideCeilings, hideTop->isChecked() ? "1" : "0"); }); });

    // Both need a merchant account; the form keeps them hidden.
    QAction* importModel = menu("MenuItem3D")->addAction(QStringLiteral("导入模型文件"));
    importModel->setObjectName(QStringLiteral("N3DImportModel"));
    importModel->setVisible(false);
    connect(importModel, &QAction::triggered, this, [this] { Guarded([this] { N3DImportModelClick(); }); });
    QAction* exportPackage = menu("MenuItem3D")->addAction(QStringLiteral("输出产品包"));
    exportPackage->setObjectName(QStringLiteral("N3DExportPackage"));
    exportPackage->setVisible(false);
    connect(exportPackage, &QAction::triggered, this, [this] { Guarded([this] { N3DExportPackageClick(); }); });

    QMenu* file = menu("MenuItemFile");
    NSaveModel = file->addAction(QStringLiteral("保存模型..."));
    NSaveModel->setObjectName(QStringLiteral("NSaveModel"));
    connect(NSaveModel, &QAction::triggered, this, [this] { Guarded([this] { Send3dCommand(protocol::CommandSaveSelectedModel, ""); }); });
    QAction* openModel = file->addAction(QStringLiteral("打开模型文件..."));
    openModel->setObjectName(QStringLiteral("N49"));
    connect(openModel, &QAction::triggered, this, [this] { Guarded([this] { N49Click(); }); });
}

// In view mode 3 the 3D side gets a command and no dialog opens here. In other modes the user may
// first save the plan, then picks a file that replaces it.
void TFormMain::N49Click()
{
    if (GetViewMode() == 3) {
        Send3dCommand(protocol::CommandOpenModelFile, "");
        return;
    }
    // Saved is read back only after SaveData has been set, and only the answer "0" leads to the
    // question.
    SetMovieVariable(protocol::movie::SaveData, "1");
    if (GetMovieVariable(protocol::movie::Saved) == "0") {
        // No goes on to the file dialog without saving. Yes goes on only if SaveLocalData
        // succeeds; otherwise the whole action ends and the plan stays.
        const platform::ui::Answer answer =
            platform::ui::MessageBox("当前图形数据尚未存盘，你要存盘吗？", "操作提示：", platform::ui::Buttons::YesNo,
                                     platform::ui::Icon::Question, platform::win::WindowHandle(winId()));
        // The plan is cleared only once it was saved.
        if (answer == platform::ui::Answer::Yes && !SaveLocalData(2))
            return;
    }
    // A Windows file dialog can move the process's current folder, so the folder is set back to
    // AppDir at the end, after a cancel as well.
    platform::ui::OpenDialog dialog;
    dialog.DefaultExt = "x";
    dialog.Filter = "Rolvenk3D模型文件 (*.c3d)|*.c3d|3D数据文件 (*.x)|*.x|3ds数据文件 (*.3ds)|*.3ds";
    // The plan, and what the library keeps of its 3D side, go only for a model that is there.
    if (dialog.Execute() && platform::fs::Exists(dialog.FileName)) {
        // The old plan is cleared before the model is sent. Cancelling, or naming a file that does
        // not exist, skips both steps.
        SetMovieVariable(protocol::movie::ClearData, "1");
        SendSceneTo3d("modelfile=" + dialog.FileName, 2, 0);
    }
    (void)platform::fs::SetCurrentFolder(AppDir);
}

}  // namespace designer
