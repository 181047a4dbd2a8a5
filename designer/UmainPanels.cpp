// The main window's side of the object panels and the product report: the plan's object
// clicks, the property panel's filling and the report page.
#include "designer/Umain.h"

#include "designer/DesktopOpenWatcher.h"
#include "designer/PlanCommandRules.h"
#include "designer/ProductReport.h"
#include "designer/ReportWindow.h"
#include "designer/Uformhxpreview.h"
#include "designer/Uformimage.h"
#include "designer/Uformmat.h"
#include "designer/Uformmodel3d.h"
#include "designer/Uformpop.h"
#include "designer/Uformrender.h"
#include "designer/Uformtoolbtn.h"
#include "designer/Uformwallpos.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "platform/win/WindowHandle.h"
#include "protocol/ProductKeys.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QLabel>
#include <QStackedWidget>
#include <QUrl>

#include <stdexcept>

namespace designer {

namespace {

using Md5Function = int (*)(const char* text, char* out);

}  // namespace

void TFormMain::CreatePanelForms()
{
    FormPop = std::make_unique<TFormPop>(*this);
    FormToolBtn = std::make_unique<TFormToolBtn>(*this);
    // The toolbar offers what fits a piece of the view shown: 平面 and 三维 leave it behind.
    connect(NotebookPanel, &QStackedWidget::currentChanged, FormToolBtn.get(), [this] {
        FormToolBtn->hide();
        toolbarAwayFromPiece = false;
    });
    FormMat = std::make_unique<TFormMat>(*this);
    FormRender = std::make_unique<TFormRender>(AppDir);
    FormModel3d = std::make_unique<TFormModel3d>(AppDir);
    FormPop->ShowPhoto = [this](const std::string& path) {
        const QImage photo = LoadPicture(path);
        if (photo.isNull())
            return;
        FormHxImage->setWindowTitle(QStringLiteral("产品照片"));
        FormHxImage->resize(photo.size());
        FormHxImage->ImageParts->SetPicture(photo);
        (void)platform::ui::ShowModal(*FormHxImage);
    };
    if (!ReportDate)
        ReportDate = [] { return QDate::currentDate().toString(QStringLiteral("yyyy年M月d日")).toStdString(); };
    if (!OpenDocument) {
        // Owned by the form (its Qt parent).
        auto* watcher = new DesktopOpenWatcher(
            [this](const std::string& target) {
                if (target == AppDir + "\\report\\report.htm")
                    ShowReportWithoutBrowser(target);
                else
                    platform::ui::ShowMessage("没有找到能打开“" + platform::fs::DisplayPath(target) + "”的程序。");
            },
            this);
        OpenDocument = [watcher](const std::string& target) { return watcher->Open(target); };
    }
}

void TFormMain::ShowObjectPanel(const std::string& text)
{
    FormPop->ObjectText = text;
    FormPop->LoadObjectInfo();
    FormPop->show();
}

void TFormMain::PartsMessage(const std::string& record)
{
    FormPop->PointerPoint = QCursor::pos();
    FormPop->AnchorPoint = Panel2D->mapToGlobal(QPoint(Panel2D->width() / 2, Panel2D->height() / 2));
    const std::string text = record + NodeTypeSuffix(record);
    const std::string objName = GetKeyValue("objname", text);
    const std::string partsName = GetKeyValue(protocol::keys::PartsName, text);
    const bool pictureBlock = objName.find("PNG图块") != std::string::npos && !partsName.empty();
    FormPop->LabelCaption->setText(QString::fromStdString(pictureBlock ? partsName : objName));
    FormToolBtn->SelectionText = text;
    SetHelpText("按Esc键隐藏工具条，返回操作视图");
    FormToolBtn->hide();
    FormToolBtn->move(QCursor::pos());
    FormToolBtn->show();
    // The piece as it is now: the toolbar keeps beside it as it moves.
    const std::optional<QRect> area = ShockwaveFlash1->SelectionArea();
    const std::optional<std::string> kept = ShockwaveFlash1->SelectionRecord();
    toolbarPiece.reset();
    if (area && kept)
        toolbarPiece = ToolbarPiece{Panel2D->mapFromGlobal(area->center()), *kept};
    // The distances shown are the clicked piece's.
    if (FormWallPos)
        FormWallPos->FollowSelection();
}

void TFormMain::FocusViewAfterToolbar()
{
    if (GetViewMode() == 2) {
        activateWindow();
        FocusMovie();
    } else if (QWidget* view = platform::win::FindWidget(Exchange3d.D3dWindow)) {
        activateWindow();
        view->setFocus();
    }
}

void TFormMain::RequestProductReport()
{
    ResetDrawTools();
    Design.ArrivedQuote.clear();
    if (GetViewMode() == 2) {
        // The quote is what 三维 lists: the scene the plan builds, with what the library keeps of
        // the 3D work (laid products, wardrobes), or the scene left standing. A plan without
        // walls or floors has no scene, and the plan editor counts it.
        const bool fetched = FetchPlanData(false);
        const std::string plan = fetched ? PlanSide.Plan() : std::string();
        // The plan as the quote was given for: the same scene, counted again only by a build.
        if (const std::optional<std::string> quote = fetched ? Design.QuoteFor(plan) : std::nullopt) {
            WriteProductReport(*quote);
            return;
        }
        Design.ForgetQuote();
        const DesignScene scene = WhichScene(plan);
        if ((scene != DesignScene::None || PlanHasStructure(plan))
            && WithPlanScene(scene, plan, PlanSceneEnd::Held, [this] {
                   SetHelpText("正在统计场景中的产品数据，统计结果将以网页形式呈现");
                   Send3dCommand(protocol::CommandViewCopyAndCounts, "");
                   return true;
               })) {
            Design.QuotedForPlan(plan);
            return;
        }
        SetMovieVariable(protocol::movie::Cancel1, "1");
        SetMovieVariable(protocol::movie::SaleStat, "*");
    } else if (GetViewMode() == 3) {
        SetMovieVariable(protocol::movie::SaveData, "1");
        SetHelpText("正在统计场景中的产品数据，统计结果将以网页形式呈现");
        Send3dCommand(protocol::CommandViewCopyAndCounts, "");
        Design.QuotedIn3d(SceneRevisionNow());
    }
}

void TFormMain::WriteProductReport(const std::string& reportData)
{
    if (reportData.empty()) {
        platform::ui::ShowMessage("没有产品数据。");
        return;
    }
    const std::string templatePath = AppDir + "\\report\\index.htm";
    if (!platform::fs::Exists(templatePath))
        throw std::runtime_error("无法打开文件“" + platform::fs::DisplayPath(templatePath) + "”。");

    ReportInputs inputs;
    inputs.userId = UserIdText;
    inputs.title = QApplication::applicationDisplayName().toStdString();
    inputs.date = ReportDate ? ReportDate() : std::string();
    inputs.saleName = Trim(GetListKeyValue("SaleName", IniSettings));
    inputs.saleTel = Trim(GetListKeyValue("SaleTel", IniSettings));
    inputs.saleAdd = Trim(GetListKeyValue("SaleAdd", IniSettings));
    inputs.md5 = [this](std::string_view text) -> std::string {
        Start3dView();
        const auto md5 = Quva3d.Find<Md5Function>("QvMd5String");
        if (!md5)
            return {};
        char out[33] = {};
        const std::string input(text);
        return md5(input.c_str(), out) == 1 ? std::string(out) : std::string();
    };
    inputs.picture = [this](std::string_view number, std::string_view picPath) -> std::string {
        const std::string folder = AppDir + "\\product\\xjpg";
        if (!picPath.empty())
            (void)platform::fs::CreateFolder(folder);
        const auto path = platform::fs::Join(folder, std::string(number) + ".jpg");
        if (!path)
            return {};
        const auto url = [](const std::string& file) {
            return QUrl::fromLocalFile(QString::fromStdString(file)).toString(QUrl::FullyEncoded).toStdString();
        };
        if (platform::fs::Exists(path->string()))
            return url(path->string());
        if (picPath.find("://") != std::string_view::npos) {
            (void)Services.Download(std::string(picPath), path->string(), DownloadKind::Picture);
            return url(path->string());
        }
        // The offline catalogues and the wardrobes name their pictures below the program folder;
        // a product without any picture gets an empty cell rather than a broken one.
        const auto local = picPath.empty() ? std::nullopt : platform::fs::Join(AppDir, picPath);
        return local && platform::fs::Exists(local->string()) ? url(local->string()) : std::string();
    };
    const StringList page = BuildProductReport(ReadTextLines(templatePath), reportData, inputs);
    const std::string reportPath = AppDir + "\\report\\report.htm";
    if (!WriteTextLines(reportPath, page))
        throw std::runtime_error("无法写入文件“" + platform::fs::DisplayPath(reportPath) + "”。");
    if (OpenDocument && !OpenDocument(reportPath))
        ShowReportWithoutBrowser(reportPath);
}

void TFormMain::ShowReportWithoutBrowser(const std::string& reportPath)
{
    const std::string shown = platform::fs::DisplayPath(reportPath);
    // Where the browser engine cannot start, the rich-text view shows the page.
    if (!FormReport) {
        auto browser = BrowserProblem.empty() ? BrowserFactory : platform::web::WebViewFactory{};
        FormReport = std::make_unique<ReportWindow>(std::move(browser), this);
    }
    const std::string why = OwnReportWindowReason();
    if (FormReport->ShowReport(shown, why))
        SetHelpText(why + "，产品清单显示在本程序的窗口中：" + shown);
}

}  // namespace designer
