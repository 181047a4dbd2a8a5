// `TFormNewWizard`: the new-design wizard, six pages of the product site each in a browser of
// its own (floor plans, sample rooms, an operation demo, the member's designs, news, the
// member's floor plans). A page hands over a record "RecordID=..&UrlPath=.." as the first line
// of its body; the wizard downloads what it names and closes with Ok: a plan text to import
// (TemplatePlanText), a design to open (ChoiceKind 2, ChosenFilePath), or a sample room to open
// or to download first (ChoiceKind 3, ChosenFilePath, DownloadRequested, SampleUrl).
#pragma once

#include "designer/OnlineForms.h"
#include "designer/online/PanelDownload.h"

#include "platform/web/WebView.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;

namespace designer::online {

class TFormNewWizard : public QDialog, public NewWizard {
public:
    // `productSite` is the site's address without a path; `packagePassword` opens sample rooms.
    TFormNewWizard(platform::web::WebViewFactory browserFactory, std::string productSite, std::string appDir,
                   std::function<std::string()> packagePassword, QWidget* parent = nullptr);
    ~TFormNewWizard() override;

    static constexpr int PageCount = 6;

    void SetPage(int page) override;
    void SetCloseCaption(std::string_view caption) override;
    [[nodiscard]] platform::ui::ModalResult ShowModal() override;

    // The page's address on the product site (the member's pages carry `customerId`).
    [[nodiscard]] std::string PageAddress(int page) const;
    // The browser of a page, made on first use.
    [[nodiscard]] platform::web::WebView& PageBrowser(int page);

    void FormShow();
    void NotebookFuncPageChanged();
    // The record a page's document handed over (its body's answer text).
    void ReadPageRecord(int page, const std::string& text);
    void SpeedButton1Click();

    // "导入户型图": the main window's import of a floor-plan picture.
    std::function<void()> ImportPlanPicture;

    QLabel* Image1;
    QToolButton* SButtonRoom;
    QToolButton* SButtonHouse;
    QToolButton* SButtonMyHouse;
    QToolButton* SButtonMyDesign;
    QToolButton* SButtonSample;
    QToolButton* SButtonDemo;
    QToolButton* SButtonNews;
    QStackedWidget* NotebookFunc;
    QToolButton* SpeedButtonBack;
    QToolButton* SpeedButtonNext;
    QToolButton* SButtonClose;
    QWidget* PanelProgress;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QToolButton* SpeedButton1;
    PanelDownload Download;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A plan (pages 0 and 5) or a design (page 3) downloaded into "\temp"; Ok when it brings one.
    void DownloadRecordFile(const std::string& url, const std::string& target, int index);
    void ChooseSampleRoom(const std::string& url);

    platform::web::WebViewFactory browserFactory;
    std::string productSite;
    std::string appDir;
    std::function<std::string()> packagePassword;
    std::array<std::unique_ptr<platform::web::WebView>, PageCount> browsers;
};

}  // namespace designer::online
