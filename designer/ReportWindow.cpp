// The report window: a path line over the browser.
#include "designer/ReportWindow.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace designer {

ReportWindow::ReportWindow(platform::web::WebViewFactory browserFactory, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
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
    // A window of its own, with minimise and maximise, that still stays above the main window: a
    // click on the main window would otherwise hide the report behind it.
    if (const QWidget* owner = parentWidget(); owner && owner->window()->windowHandle()) {
        (void)winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
}

}  // namespace designer
