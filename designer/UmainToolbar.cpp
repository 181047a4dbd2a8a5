// The main toolbar across the top of the window: its buttons share one click handler.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/FormParts.h"
#include "designer/Upasswordnew.h"
#include "designer/Uformrender.h"

#include "platform/ui/ModalForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace designer {

namespace {

// The ray tracer reads its files from this value.
constexpr char RenderRegistryKey[] = "SOFTWARE\\QVRENDER\\v1.0\\Windows";

}  // namespace

// Builds two groups: six buttons laid out on ImageMain, and five in PanelRight, which joins the
// row passed in. The clicks all end in SButtonFileClick.
void TFormMain::CreateToolbar(QHBoxLayout* top)
{
    // Makes one button with its object name, caption and tip, and ties its click to the shared
    // handler. A new button needs a branch in SButtonFileClick as well, or its click does no more
    // than stop downloads.
    const auto button = [this](QWidget* parent, const char* name, const char* caption, const char* hint) {
        auto* made = Named(new QToolButton(parent), name);
        made->setText(QString::fromUtf8(caption));
        made->setToolTip(QString::fromUtf8(hint));
        made->setAutoRaise(true);
        // The button is captured and passed on as the sender, since the handler tells the buttons
        // apart by comparing pointers.
        connect(made, &QToolButton::clicked, this, [this, made] { Guarded([&] { SButtonFileClick(made); }); });
        return made;
    };
    // The first six sit on the header picture, from 341 pixels on.
    auto* onHeader = new QHBoxLayout(ImageMain);
    onHeader->setContentsMargins(337, 0, 0, 0);
    onHeader->setSpacing(2);
    SButtonSample = button(ImageMain, "SButtonSample", "样板房", "样板房");
    SButtonFile = button(ImageMain, "SButtonFile", "新建", "新建文件");
    SButtonPhoto = button(ImageMain, "SButtonPhoto", "快照", "设计快照保存");
    SButtonReport = button(ImageMain, "SButtonReport", "清单", "意购商品清单");
    SButtonLight = button(ImageMain, "SButtonLight", "灯光", "灯光");
    SButtonRender = button(ImageMain, "SButtonRender", "渲染", "渲染");
    for (QToolButton* made : {SButtonSample, SButtonFile, SButtonPhoto, SButtonReport, SButtonLight, SButtonRender})
        onHeader->addWidget(made);
    onHeader->addStretch();
    // The stretch takes up the free width, which pushes PanelRight to the right edge of the row.
    top->addStretch();
    auto* right = Named(new QWidget(Panel3), "PanelRight");
    auto* rightRow = new QHBoxLayout(right);
    rightRow->setContentsMargins(0, 0, 0, 0);
    SButtonUndo = button(right, "SButtonUndo", "回退", "回退");
    SButtonSave = button(right, "SButtonSave", "保存", "保存");
    SButton2D = button(right, "SButton2D", "平面", "平面");
    SButton3D = button(right, "SButton3D", "三维", "三维");
    SButtonHelp = button(right, "SButtonHelp", "帮助", "帮助");
    for (QToolButton* made : {SButtonUndo, SButtonSave, SButton2D, SButton3D, SButtonHelp})
        rightRow->addWidget(made);
    top->addWidget(right);
}

void TFormMain::SButtonFileClick(QObject* sender)
{
    // Applies to each toolbar button, Help included: running downloads are stopped before the
    // button's own work.
    if (Downloads)
        Downloads->StopDownloads();
    if (sender == SButtonFile) {
        NewDesign();
    } else if (sender == SButtonSave) {
        (void)SaveDesign();
    } else if (sender == SButtonHelp) {
        // Needs both a course address and a handler to open it; lacking either, the click does
        // nothing more.
        if (!Paths.SoftwareCourse.empty() && OpenDocument)
            (void)OpenDocument(Paths.SoftwareCourse);
    } else if (sender == SButtonUndo) {
        // A tool in use is let go first, so the undo does not meet a half-drawn shape. The undo
        // itself goes to the movie in view mode 2 and to the 3D library otherwise.
        ResetDrawTools();
        if (GetViewMode() == 2) {
            SetMovieVariable(protocol::movie::Cancel1, "1");
            SetMovieVariable(protocol::movie::Undo, "1");
        } else {
            Send3dCommand(protocol::CommandUndo, "");
        }
    } else if (sender == SButtonSample) {
        RunNewWizard(1);
    } else if (sender == SButtonLight) {
        Send3dCommand(protocol::CommandLightSettings, "");
    } else if (sender == SButton2D) {
        Return3dChangesToPlan();
    } else if (sender == SButton3D) {
        RequestSwitchTo3d();
    } else if (sender == SButtonPhoto) {
        SaveViewImage();
    } else if (sender == SButtonReport) {
        RequestProductReport();
    } else if (sender == SButtonRender) {
        SetHelpText("提示：进行精细渲染设置");
        const std::string renderDir = AppDir + "\\render";
        // Written when the stored folder differs, and before the dialog, so the value is right by
        // the time a render starts. Cancelling the dialog does not take it back.
        if (ReadRegValue(RegRoot::CurrentUser, RenderRegistryKey, "Home") != renderDir)
            WriteRegValue(RegRoot::CurrentUser, RenderRegistryKey, "Home", renderDir);
        if (platform::ui::ShowModal(*FormRender) != platform::ui::ModalResult::Ok)
            return;
        // Mode 1 hands the job to SubmitCloudRender and is finished here; other modes build a
        // request for the local library.
        if (FormRender->RenderMode == 1) {
            // The job goes out under the member's id: a member must be logged in.
            if (CustomerId.empty() && platform::ui::ShowModal(*FormPassWordNew) != platform::ui::ModalResult::Ok)
                return;
            SetHelpText("提示：开始为渲染处理模型数据...");
            SubmitCloudRender();
            return;
        }
        // The option line is appended as one more parameter: ParamText "a=1" with OptionLine "b"
        // gives "a=1&options=b".
        const std::string request = FormRender->ParamText + "&options=" + FormRender->OptionLine;
        if (GetViewMode() == 3) {
            // The render command runs while the argument is evaluated, so the hint shown is chosen
            // from the library's answer.
            SetHelpText(FormRender->RenderStartedHelp(Run3dCommand(protocol::CommandRender, request)));
        } else {
            // From the plan there is no 3D scene to render yet: it is built first, and the render
            // follows once the library shows it.
            Design.PendingRenderText = request;
            SetHelpText("正在生成三维场景，完成后开始渲染．．．");
            // Comes last: the request is already stored in PendingRenderText, so the switch can
            // find it however soon the scene is shown.
            RequestSwitchTo3d();
        }
    }
}

}  // namespace designer
