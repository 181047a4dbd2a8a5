// The WebEngine browser from its module, loaded at the first browser made: nothing of the engine
// is loaded before, the late-started engine shares the OpenGL context that Qt made as the
// application started, shows a page and answers scripts, and a module that does not load gives a
// notice that says why.
#include "platform/web/WebEngineModule.h"

#include "tests/support/PumpEvents.h"

#include <QLabel>
#include <QOpenGLContext>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

namespace platform::web {
namespace {

using tests::support::PumpUntil;

TEST(WebEngineModuleX11, LoadedAtTheFirstBrowserItShowsAPage)
{
    EXPECT_EQ(dlopen("libQt6WebEngineCore.so.6", RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded before any browser";
    QOpenGLContext* const shared = QOpenGLContext::globalShareContext();
    EXPECT_NE(shared, nullptr) << "Qt made no context to share as the application started";
    const WebViewFactory factory = WebEngineModuleFactory(QUVAWEB_PATH);
    EXPECT_EQ(dlopen("libQt6WebEngineCore.so.6", RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded by the factory";

    // What Qt and the engine say while the engine starts.
    static std::vector<std::string> said;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { said.push_back(text.toStdString()); });
    const std::unique_ptr<WebView> view = factory(nullptr);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->Widget()->inherits("QWebEngineView"));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), shared) << "the engine made a shared context of its own";
    for (const std::string& text : said)
        EXPECT_EQ(text.find("AA_ShareOpenGLContexts"), std::string::npos) << text;
    bool complete = false;
    view->OnDocumentComplete = [&complete](const std::string&) { complete = true; };
    view->Widget()->resize(400, 300);
    view->Widget()->show();
    view->Navigate("data:text/html,<p id=\"a\">module page</p>");
    ASSERT_TRUE(PumpUntil([&complete] { return complete; }));
    std::optional<std::optional<std::string>> body;
    view->GetBodyHtml([&body](std::optional<std::string> html) { body = std::move(html); });
    ASSERT_TRUE(PumpUntil([&body] { return body.has_value(); }));
    EXPECT_EQ(*body, "<p id=\"a\">module page</p>");

    EXPECT_TRUE(factory(nullptr)->Widget()->inherits("QWebEngineView")) << "the second browser";
}

TEST(WebEngineModuleX11, ModuleThatDoesNotLoadIsANoticeThatSaysWhy)
{
    const std::unique_ptr<WebView> view = WebEngineModuleFactory("/nonexistent/libquvaweb.so")(nullptr);
    const auto* notice = qobject_cast<const QLabel*>(view->Widget());
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("网页浏览组件无法加载："))) << notice->text().toStdString();
    EXPECT_TRUE(notice->text().contains(QStringLiteral("/nonexistent/libquvaweb.so")));
}

}  // namespace
}  // namespace platform::web
