// Lazy browser placement.
#include "platform/web/BrowserInPlace.h"

#include <QBoxLayout>
#include <QWidget>

namespace platform::web {

std::unique_ptr<WebView> MakeBrowserInPlace(const WebViewFactory& factory, QWidget* owner, QBoxLayout& layout,
                                            int slot, const char* objectName)
{
    std::unique_ptr<WebView> browser = factory(owner);
    QWidget* view = browser->Widget();
    view->setObjectName(QString::fromLatin1(objectName));
    delete layout.takeAt(slot);
    layout.insertWidget(slot, view, 1);
    return browser;
}

}  // namespace platform::web
