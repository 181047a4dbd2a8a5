// The report window: a path line over the browser or the rich-text view.
#include "designer/ReportWindow.h"

#include "platform/fs/Files.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Encoding.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace designer {

ReportWindow::ReportWindow(platform::web::WebViewFactory browserFactory, QWidget* parent)
    // A dialog, so that it stays above the main window (a click there would otherwise hide the
    // report behind it), with the buttons of a window of its own.
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(QStringLiteral("意购商品清单"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    LabelPath = new QLabel(this);
    LabelPath->setObjectName(QStringLiteral("LabelPath"));
    LabelPath->setWordWrap(true);
    LabelPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(LabelPath);
    if (browserFactory) {
        browser = browserFactory(this);
        if (QWidget* page = browser->Widget())
            layout->addWidget(page, 1);
        return;
    }
    TextReport = new QTextBrowser(this);
    TextReport->setObjectName(QStringLiteral("TextReport"));
    // The page is a printed quote: a link followed here would be read without its encoding.
    TextReport->setOpenLinks(false);
    layout->addWidget(TextReport, 1);
}

ReportWindow::~ReportWindow() = default;

bool ReportWindow::ShowReport(const std::string& path, std::string_view why)
{
    if (browser)
        browser->Navigate(QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString());
    else if (!LoadTextReport(path))
        return false;
    LabelPath->setText(QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()))
                       + QStringLiteral("，清单显示在本窗口中。清单文件：") + QString::fromStdString(path));
    show();
    raise();
    activateWindow();
    return true;
}

bool ReportWindow::LoadTextReport(const std::string& path)
{
    const auto file = platform::fs::Resolve(path);
    const auto bytes = file ? platform::fs::ReadFile(file->string()) : std::nullopt;
    // The program writes the page in GBK, as its meta line says; the view would read it as UTF-8.
    const platform::text::Converted page = bytes ? platform::text::GbkToUtf8(*bytes) : platform::text::Converted{};
    if (!bytes || !page.ok()) {
        platform::ui::ShowMessage("无法读取产品清单“" + platform::fs::DisplayPath(path) + "”。");
        return false;
    }
    // Pictures named relative to the page are found beside it.
    const QString folder = QString::fromStdString(file->parent_path().string());
    TextReport->setSearchPaths({folder});
    TextReport->setHtml(QString::fromStdString(page.text));
    return true;
}

}  // namespace designer
