// libquvaweb.so: the WebEngine browser for a program that loads it when it makes its first one.
#include "platform/web/WebEngineModule.h"
#include "platform/web/WebEngineView.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

namespace QtWebEngineCore {
// Qt WebEngine's start, exported but not in its public headers: it takes the OpenGL context that
// Qt made to share (PrepareForWebEngineModule), or makes one. In a program linked with the engine
// it runs while the application object is made; loaded later, it must run before the first browser.
Q_DECL_IMPORT void initialize();
}  // namespace QtWebEngineCore

extern "C" Q_DECL_EXPORT void MakeWebEngineView(QWidget* parent, std::unique_ptr<platform::web::WebView>& view)
{
    static const bool started = [] {
        // Once the 3D view has drawn with its own OpenGL context on this thread, a page composited
        // through OpenGL shows black; the software path shares nothing with it.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QtWebEngineCore::initialize();
        return true;
    }();
    (void)started;
    view = platform::web::CreateWebEngineView(parent);
}
