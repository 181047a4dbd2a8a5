// The 3D library's events: the fetch of its pending text, the dispatch by event name, the
// selection, and the exchange of the changes made in 3D with the plan.
#include "designer/Umain.h"

#include "designer/ExceptionDisplay.h"
#include "designer/PivotDoorLayoutDialog.h"
#include "designer/Scene3dRules.h"
#include "designer/Uformmat.h"
#include "designer/Uformpop.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Uformwallpos.h"
#include "designer/Ushowhint.h"

#include "platform/net/Http.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "protocol/ProductBill.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QThreadPool>

#include <algorithm>
#include <QTimer>
#include <QToolButton>

namespace designer {

namespace {

using GetHostCommandTextFunction = int (*)(char* buffer, int size);

}  // namespace

std::string TFormMain::Fetch3dEvent()
{
    Start3dView();
    if (!Quva3d.Loaded())
        return {};
    const auto fetch = Quva3d.Find<GetHostCommandTextFunction>("GetHostCommandText");
    if (fetch == nullptr) {
        platform::ui::ShowMessage("函数调用失败。");
        return {};
    }
    try {
        // The length first, then the whole text: a long report arrives uncut.
        const int length = fetch(nullptr, 0);
        if (length <= 0)
            return {};
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        const int copied = fetch(text.data(), length + 1);
        text.resize(static_cast<std::size_t>(std::clamp(copied, 0, length)));
        text.resize(std::char_traits<char>::length(text.c_str()));
        return text;
    } catch (...) {
        platform::ui::ShowMessage("3D意外退出！\n可能是你的显示系统不兼容或执行了非法操作。");
        return {};
    }
}

bool TFormMain::Panel3DEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // The library's signals are sent, never spontaneous: the user's own moves over the view
    // must not run the pending text again.
    if (!event->spontaneous()) {
        if (type == QEvent::MouseMove)
            Guarded([this] { Panel3DMouseMove(); });
        else
            Guarded([this] { Panel3DMouseUp(); });
    }
    return true;
}

void TFormMain::Panel3DMouseMove()
{
    const std::string text = Fetch3dEvent();
    const std::optional<protocol::HostEvent> event = protocol::FindHostEvent(GetKeyValue("command", text));
    if (!event)
        return;
    switch (*event) {
    case protocol::HostEvent::Delete:
        SetMovieVariable(protocol::movie::Delete, std::string(protocol::movie::DeletedIn3d) + GetKeyValue("qv2dname", text));
        break;
    case protocol::HostEvent::Transform:
        SetMovieVariable(protocol::movie::Transform, text);
        // The distances shown follow the piece moved.
        if (FormWallPos)
            FormWallPos->FollowSelection();
        break;
    case protocol::HostEvent::AllQv2Data:
        Exchange3d.PlanUpdateText = ReportedRecords(text);
        break;
    case protocol::HostEvent::AllFloorMap:
        Exchange3d.FloorMapText = ReportedRecords(text);
        break;
    case protocol::HostEvent::AllDelData:
        Exchange3d.DeletedNamesText = GetKeyValue("namelist", text);
        break;
    case protocol::HostEvent::AllMatData:
        if (std::optional<std::string> materials = ReportedMaterials(text))
            Exchange3d.MaterialText = std::move(*materials);
        break;
    case protocol::HostEvent::LoadProgress:
        SetHelpText("已经加载: " + platform::text::FormatInt(StrToInt(GetKeyValue("Percent", text))) + "%");
        break;
    case protocol::HostEvent::ViewClick:
        StopViewMotion();
        // A click, or the end of a drag, which the library reports no move of its own for.
        if (FormWallPos)
            FormWallPos->FollowSelection();
        break;
    case protocol::HostEvent::ShowMessage:
        SetHelpText(GetKeyValue("message", text));
        break;
    case protocol::HostEvent::SelectionPlace:
        KeepToolbarBesideViewPiece(text);
        break;
    case protocol::HostEvent::PartsCount:
        Design.ArrivedQuote = protocol::WriteBillReport(protocol::ReadProductBill(text));
        WriteProductReport(Design.ArrivedQuote);
        break;
    case protocol::HostEvent::NewPivotDoor:
        // Asked once the library's drop has returned: the layout is a command of its own.
        QMetaObject::invokeMethod(
            this,
            [this, text] {
                PivotDoorLayoutDialog dialog(this);
                if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
                    return;
                if (const std::string command = PivotDoorLayoutText(text, dialog.Choice()); !command.empty())
                    Send3dCommand(protocol::CommandBoardLayout, command);
            },
            Qt::QueuedConnection);
        break;
    case protocol::HostEvent::NodeWallPos:
        if (FormWallPos)
            FormWallPos->ShowPosition(text);
        break;
    case protocol::HostEvent::RefGroup:
        if (CabinetReportTaken)
            *CabinetReportTaken = text;
        else
            ShowCabinetParams(text);
        break;
    case protocol::HostEvent::SendQvpCount:
        SendQvpCount(GetKeyValue("SumCount", text));
        break;
    case protocol::HostEvent::SendMatData: {
        std::string materials = GetKeyValue("MatdataList", text);
        std::replace(materials.begin(), materials.end(), '$', '&');
        // A surface with one material goes to the catalogue at once.
        if (TFormMat::CountRecords(materials) == 1) {
            (void)FormMat->ApplyWebMaterial(FormToolBtn->MaterialCategory);
        } else {
            FormMat->MaterialListText = materials;
            (void)platform::ui::ShowModal(*FormMat);
        }
        break;
    }
    default:
        // The other events are not the main window's to answer.
        break;
    }
}

void TFormMain::SendQvpCount(const std::string& count)
{
    const std::string url = HostUrl(Config.HostName, "/countmodels/IntoDB.aspx");
    if (url.empty())
        return;
    const std::string body =
        "userid=" + platform::text::FormatInt(MerchantId) + "&count=" + platform::net::PercentEncode(count);
    // Off the GUI thread: the count page's answer is not used.
    QThreadPool::globalInstance()->start([url, body] {
        const platform::net::HttpResult result = platform::net::Post(url, body);
        if (!result.answered)
            qWarning("model count not posted: %s", result.error.c_str());
    });
}

void TFormMain::Panel3DMouseUp()
{
    const std::string text = Fetch3dEvent();
    // An empty selection: nothing is picked any more (deleted, or a click beside every piece).
    if (text.empty()) {
        ForgetViewPick();
        return;
    }
    if (FormShowHint) {
        int& counter = FormShowHint->SelectionTipCount;
        const SelectionTip& tip = SelectionTipAt(counter);
        if (tip.colour)
            SetHelpTextColor(tip.text, *tip.colour);
        else
            SetHelpText(tip.text);
        counter = (counter + 1) % SelectionTipCount;
    }
    Exchange3d.SelectionCaptionText = SelectionCaption(text);
    FormPop->PointerPoint = QCursor::pos();
    FormPop->AnchorPoint = Panel3D->mapToGlobal(QPoint(Panel3D->width() / 2, Panel3D->height() / 2));
    FormPop->LabelCaption->setText(QString::fromStdString(Exchange3d.SelectionCaptionText));
    FormToolBtn->hide();
    FormToolBtn->SelectionText = text;
    FormToolBtn->move(QCursor::pos() + TFormToolBtn::BesidePick);
    FormToolBtn->show();
    toolbarPiece.reset();
    toolbarAwayFromPiece = false;
    WardrobeWallPicked(text);
}

void TFormMain::StopViewMotion()
{
    for (QToolButton* button : {ToolButtonViewUp, ToolButtonViewDown, ToolButtonViewRot, ToolButtonViewRot1})
        button->setChecked(false);
    TimerView->stop();
    if (FormPop)
        FormPop->hide();
}

void TFormMain::RequestSwitchTo3d()
{
    if (GetViewMode() == 3)
        return;
    ResetDrawTools();
    SetMovieVariable(protocol::movie::Cancel1, "1");
    SetMovieVariable(protocol::movie::All3d, "1");
    // Cleared before the plan's ToQv3d arrives, so the scene text names no design file.
    Design.Qv3dFilePath.clear();
}

void TFormMain::Return3dChangesToPlan()
{
    if (GetViewMode() != 3)
        return;
    // The scene's state written back to the plan is what the saved or opened design already
    // holds: a design with nothing unsaved stays saved.
    const bool saved = GetMovieVariable(protocol::movie::Saved) != "0" && !Design.SceneUnsaved(GetViewMode());
    // Cleared, a scene that no plan builds again would be lost with all its 3D work: it stays in
    // the library, its changes go to no plan, and the user is told that the plan has nothing to
    // show.
    if (WhichScene(PlanSide.Plan()) == DesignScene::WithoutPlan) {
        SetMovieVariable(protocol::movie::Saved, saved ? "1" : "0");
        Design.SceneLeft();
        SetPlanModeMenus();
        platform::ui::MessageBox("此设计没有平面图，平面中无法显示。三维场景保持不变，点击“三维”继续编辑。", "操作提示：",
                                 platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                                 platform::win::WindowHandle(winId()));
        return;
    }
    Exchange3d.PlanUpdateText.clear();
    Exchange3d.FloorMapText.clear();
    Exchange3d.DeletedNamesText.clear();
    Exchange3d.MaterialText.clear();
    Send3dCommand(protocol::CommandSceneChanges, "");
    if (!Exchange3d.DeletedNamesText.empty())
        SetMovieVariable(protocol::movie::UpdateDelete, Exchange3d.DeletedNamesText);
    if (!Exchange3d.FloorMapText.empty())
        SetMovieVariable(protocol::movie::UpdateMap, Exchange3d.FloorMapText);
    if (!Exchange3d.PlanUpdateText.empty()) {
        Exchange3d.PlanUpdateText = RebuildPlanRecords(Exchange3d.PlanUpdateText, AppDir);
        SetMovieVariable(protocol::movie::Update, Exchange3d.PlanUpdateText);
    }
    if (!Exchange3d.MaterialText.empty())
        SetMovieVariable(protocol::movie::UpdateMaterial, Exchange3d.MaterialText);
    // Queued after the updates; a scene change the plan does not take is still unsaved.
    SetMovieVariable(protocol::movie::Saved, saved ? "1" : "0");
    // The quote of 三维 holds for the plan only where nothing changed after it.
    const std::string revision = Design.SceneRevisionIn(GetViewMode());
    const bool sceneAsQuoted = Design.QuoteHoldsAt(revision);
    Send3dCommand(protocol::CommandClearScene, "");
    Design.SceneLeft();
    SetPlanModeMenus();
    // The quote of 三维 holds for the plan the switch leaves, fetched once the movie took the
    // updates, which it does in order, and once the scene is cleared as every switch leaves it.
    if (sceneAsQuoted && FetchPlanData(false))
        Design.QuoteHoldsForPlan(PlanSide.Plan());
    else
        Design.ForgetQuote();
}

}  // namespace designer
