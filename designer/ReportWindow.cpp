// The report window: a path line over the browser.
#include "designer/ReportWindow.h"

#include <QLabel>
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
    browser = browserFactory(this);
    if (QWidget* page = browser->Widget())
        layout->addWidget(page, 1);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::ShowReport(const std::string& path)
{
    LabelPath->setText(QStringLiteral("没有找到能打开网页的浏览器，清单显示在本窗口中。清单文件：")
                       + QString::fromStdString(path));
    browser->Navigate(QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString());
    show();
    raise();
    activateWindow();
}

}  // namespace designer
