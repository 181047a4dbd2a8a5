// `Show3dScene` inside the library.
#include "lib3d/frame/HostScene.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/records/RecordText.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/WindowHandle.h"

#include <QApplication>
#include <QtDebug>

#include <exception>

namespace lib3d {

namespace {

void ReportFailure() noexcept
{
    try {
        platform::ui::MessageBox("数据有误，请检查文件的合法性和显卡对OpenGL的兼容性!", "提示",
                                 platform::ui::Buttons::Ok, platform::ui::Icon::Information,
                                 platform::win::HandleOf(QApplication::activeWindow()));
    } catch (...) {
        qWarning("quva3d: the scene failure could not be shown");
    }
}

}  // namespace

bool ShowHostScene(CSceneController& controller, std::string_view text, int type, int mode)
{
    using Load = CSceneController::HostSceneLoad;
    Load loaded = Load::Failed;
    try {
        controller.session.settings.sceneType = type;
        controller.session.document.sceneMode = mode;
        controller.session.settings.sceneText = std::string(TrimBlanks(text));
        loaded = controller.LoadHostScene();
    } catch (const std::exception& error) {
        qWarning("quva3d: Show3dScene failed: %s", error.what());
    } catch (...) {
        qWarning("quva3d: Show3dScene failed");
    }
    // One message per refusal: a failure its reader told needs no second box.
    if (loaded == Load::Failed)
        ReportFailure();
    return loaded == Load::Loaded;
}

}  // namespace lib3d
