// The 3D view exports: thin wrappers that keep every exception inside the library.
#include "lib3d/library/LibraryExports.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/HostScene.h"
#include "lib3d/frame/MainCommandRouting.h"
#include "lib3d/frame/SceneLibrary.h"
#include "lib3d/frame/viewer/ViewerWindow.h"
#include "platform/fs/HostPaths.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/fs/SpecialFolder.h"
#include "platform/text/Encoding.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QtDebug>

#include <cstring>
#include <exception>
#include <string>

namespace {

// MAX_PATH: the size of the callers' path buffers.
constexpr std::size_t PathBufferSize = 260;

// Logs the exception that is being handled, with the name of the export it ended. Call it only
// inside a catch block: with no exception in flight the bare throw would end the process.
void LogFailure(const char* what) noexcept
{
    try {
        // Throwing the current exception again sorts it by type here, so the exports need only a
        // single catch (...) each.
        throw;
    } catch (const std::exception& error) {
        qWarning("quva3d: %s failed: %s", what, error.what());
    } catch (...) {
        qWarning("quva3d: %s failed", what);
    }
}

}  // namespace

QUVA3D_EXPORT uint64_t CreateD3dNew(uint64_t hostWindow, const char* programFolder, int softwareDevice)
{
    try {
        // A null folder becomes an empty text. Only the low byte of softwareDevice counts: 257
        // arrives as 1, but 256 arrives as 0.
        const uint64_t window = lib3d::CreateSceneView(hostWindow, programFolder ? programFolder : "",
                                                       static_cast<std::uint8_t>(softwareDevice & 0xFF));
        return window;
    } catch (...) {
        LogFailure("CreateD3dNew");
        return 0;
    }
}

QUVA3D_EXPORT uint64_t CreateD3dev(uint64_t hostWindow, const char* programFolder)
{
    // No try block is needed here, because CreateD3dNew already turns every exception into 0.
    return CreateD3dNew(hostWindow, programFolder, 0);
}

QUVA3D_EXPORT int Show3dScene(const char* sceneText, int sceneType, int sceneMode)
{
    try {
        lib3d::CSceneController* controller = lib3d::GetSceneController();
        if (!controller)
            return 0;
        return lib3d::ShowHostScene(*controller, sceneText ? sceneText : "", sceneType, sceneMode) ? 1 : 0;
    } catch (...) {
        LogFailure("Show3dScene");
        return 0;
    }
}

QUVA3D_EXPORT int MainCommand(int id, char* buffer)
{
    try {
        lib3d::CSceneController* controller = lib3d::GetSceneController();
        // The 0 for a missing controller is told apart from the -1 below, which stands for an
        // exception during the command.
        return controller ? lib3d::RunMainCommand(*controller, id, buffer) : 0;
    } catch (...) {
        LogFailure("MainCommand");
        return -1;
    }
}

QUVA3D_EXPORT int GetHostCommandText(char* buffer, int size)
{
    try {
        if (const lib3d::CSceneController* controller = lib3d::GetSceneController())
            return lib3d::CopyHostCommandText(*controller, buffer, size);
        // Without a controller the host still gets a terminated, empty text, provided the buffer
        // has room for the zero.
        if (buffer && size > 0)
            buffer[0] = '\0';
        return 0;
    } catch (...) {
        LogFailure("GetHostCommandText");
        return 0;
    }
}

QUVA3D_EXPORT int ResizeWin(void)
{
    try {
        lib3d::CSceneController* controller = lib3d::GetSceneController();
        // A controller can exist without an engine window, since MainQUVA3D also creates one, so
        // both are tested before the resize.
        if (!controller || !controller->GetEngineWindow())
            return 0;
        controller->ResizeView();
        return 1;
    } catch (...) {
        // Control leaves the catch block and goes on to the message below; both other paths have
        // returned by then, so only a failed resize is reported to the user.
        LogFailure("ResizeWin");
    }
    // The message box gets a try block of its own, as an exception from it would otherwise leave
    // the C interface.
    try {
        platform::ui::MessageBox("请检查你的显卡驱动是否支持OpenGL!", "提示", platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information,
                                 platform::win::HandleOf(QApplication::activeWindow()));
    } catch (...) {
        LogFailure("ResizeWin message");
    }
    return 0;
}

QUVA3D_EXPORT int getSpecDir(int csidl, char* buffer)
{
    try {
        if (!buffer)
            return 1;
        const std::string folder = platform::fs::FindSpecialFolder(csidl).value_or(std::string());
        // 260 - 1 leaves one byte for the zero. The cut keeps characters whole, so the part can be
        // shorter than 259 bytes: a three-byte character starting at offset 257 would need 260
        // bytes, and the text then ends after 257.
        const std::string_view part = platform::text::TruncateUtf8(folder, PathBufferSize - 1);
        std::memcpy(buffer, part.data(), part.size());
        buffer[part.size()] = '\0';
    } catch (...) {
        LogFailure("getSpecDir");
    }
    // The result is 1 on every path, for a null buffer and after an exception too, so it does not
    // tell whether a folder was found.
    return 1;
}

QUVA3D_EXPORT int MainQUVA3D(uint64_t hostWindow, const char* programFolder, const char* sceneText, int sceneType,
                             int sceneMode)
{
    try {
        // The controller holds one device: neither a second viewer nor one beside the 3D window.
        const lib3d::CSceneController* existing = lib3d::GetSceneController();
        // A controller that is left without an engine window does not block the viewer; it is
        // picked up again by GetOrCreateSceneController below.
        if (lib3d::ViewerWindowExists() || (existing && existing->GetEngineWindow())) {
            platform::ui::MessageBox("请先关闭现有的软件窗口!", "提示", platform::ui::Buttons::Ok,
                                     platform::ui::Icon::Information,
                                     platform::win::HandleOf(QApplication::activeWindow()));
            return -1;
        }
        lib3d::CSceneController& controller = lib3d::GetOrCreateSceneController();
        // OpenViewerWindow takes no arguments, so the host window, folders, scene type, mode and
        // text must all be stored before it is called.
        controller.session.hostChannel.hostWindow = hostWindow;
        lib3d::ModuleFolder = platform::fs::WholeFolder(programFolder ? programFolder : "");
        platform::fs::SetProgramFolder(lib3d::ModuleFolder);
        controller.session.settings.sceneType = sceneType;
        controller.session.document.sceneMode = sceneMode;
        controller.session.settings.sceneText = sceneText ? sceneText : "";
        return controller.OpenViewerWindow();
    } catch (...) {
        LogFailure("MainQUVA3D");
    }
    // Reached only after an exception, as the try block above returns on each of its normal paths.
    try {
        platform::ui::MessageBox("请检查你的显卡驱动是否支持OpenGL!", "提示", platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information,
                                 platform::win::HandleOf(QApplication::activeWindow()));
    } catch (...) {
        LogFailure("MainQUVA3D message");
    }
    return -1;
}
