// The program's preparation for the WebEngine module, and its dlopen, once for a factory and its
// copies.
#include "platform/web/WebEngineModule.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <dlfcn.h>

#include <optional>

namespace platform::web {

namespace {

struct LoadedModule {
    MakeWebEngineViewFunction make = nullptr;
    std::string problem;  // why there is no `make`
};

LoadedModule Load(const std::string& path)
{
    // Never closed: its browsers live until the program ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return {nullptr, dlerror()};
    const auto make = reinterpret_cast<MakeWebEngineViewFunction>(dlsym(handle, MakeWebEngineViewName));
    if (make == nullptr)
        return {nullptr, path + " 中没有 " + MakeWebEngineViewName};
    return {make, {}};
}

}  // namespace

void PrepareForWebEngineModule()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

WebViewFactory WebEngineModuleFactory(std::string path)
{
    auto module = std::make_shared<std::optional<LoadedModule>>();
    return [path = std::move(path), module](QWidget* parent) -> std::unique_ptr<WebView> {
        if (!*module) {
            *module = Load(path);
            if (!(*module)->problem.empty())
                qWarning("web engine module not loaded: %s", (*module)->problem.c_str());
        }
        if ((*module)->make == nullptr)
            return CreateNoticeWebView(parent, "网页浏览组件无法加载：" + (*module)->problem
                                                   + "\n在此之前网页窗口不可用，产品请从本地物体库选择。");
        std::unique_ptr<WebView> view;
        (*module)->make(parent, view);
        return view;
    };
}

}  // namespace platform::web
