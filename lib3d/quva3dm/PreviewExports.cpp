// The exports of libquva3dm.so; no exception leaves them.
#include "protocol/HostProtocol.h"
#include "lib3d/records/QvExport.h"
#include "lib3d/quva3dm/ModelPreview.h"
#include "platform/text/Numbers.h"
#include "platform/win/WindowHandle.h"

#include <QtDebug>

#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<lib3d::preview::ModelPreview> ThePreview;

void LogFailure(const char* what) noexcept
{
    try {
        throw;
    } catch (const std::exception& error) {
        qWarning("quva3dm: %s failed: %s", what, error.what());
    } catch (...) {
        qWarning("quva3dm: %s failed", what);
    }
}

}  // namespace

// 1 when a device draws into the host window's panel, else 0.
QUVA3D_EXPORT int CreateD3dev(std::uint64_t hostWindow)
{
    try {
        ThePreview.reset();
        QWidget* host = platform::win::FindWidget(hostWindow);
        if (!host)
            return 0;
        ThePreview = std::make_unique<lib3d::preview::ModelPreview>(*host);
        if (lib3d::preview::PreviewWindow* window = ThePreview->Window()) {
            // The host panel takes the window with it: the device lets go first.
            window->closingHandler = [made = ThePreview.get()] {
                if (ThePreview.get() != made)
                    return;
                // The window is being destroyed by its host: the preview must not delete it.
                made->ForgetWindow();
                ThePreview.reset();
            };
        }
        return ThePreview->HasDevice() ? 1 : 0;
    } catch (...) {
        LogFailure("CreateD3dev");
        return 0;
    }
}

QUVA3D_EXPORT int Show3dModel(const char* modelPath)
{
    try {
        return ThePreview && modelPath && ThePreview->ShowModel(modelPath) ? 1 : 0;
    } catch (...) {
        LogFailure("Show3dModel");
        return 0;
    }
}

QUVA3D_EXPORT int MainCommand(int id, const char* text)
{
    try {
        if (!ThePreview || id != protocol::CommandRotate)
            return 0;
        ThePreview->TurnStep(platform::text::ParseInt(text ? text : ""));
        ThePreview->Draw();
        return 1;
    } catch (...) {
        LogFailure("MainCommand");
        return -1;
    }
}
