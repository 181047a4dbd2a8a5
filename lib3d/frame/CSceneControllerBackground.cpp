// The view's background: a picture on a sky box (with a copy fitted to the view for the
// picture scenes), or the clear colour chosen in a colour dialog.
#include "lib3d/frame/CSceneController.h"
#include "lib3d/records/Hashes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/win/WindowHandle.h"
#include "quvavr/SceneExtras.h"

#include <QApplication>

#include <string>

namespace lib3d {

namespace {

namespace ui = platform::ui;

}  // namespace

// Expects `engine` to be there, since it doesn't test for it. The old box leaves the scene before
// the new one takes its place in `session.document.skyBox`, so the document holds one sky box at a
// time. The one texture covers all six faces.
void CSceneController::ReplaceSkyBox(irr::video::ITexture* texture)
{
    if (session.document.skyBox)
        engine->Extras().RemoveNode(session.document.skyBox);
    session.document.skyBox =
        engine->Scene().addSkyBoxSceneNode(texture, texture, texture, texture, texture, texture, nullptr, -1);
}

void CSceneController::SetSceneBackground(std::string_view text)
{
    if (!engine)
        return;
    const platform::win::WindowHandle owner = platform::win::HandleOf(QApplication::activeWindow());
    // A picture path decides the background without a dialog, whatever the scene mode.
    if (!text.empty()) {
        if (!platform::fs::Exists(text))
            return;
        // The sky box is given the picture as loaded; `backdropTexture` may move on to the fitted
        // copy below while the sky box keeps this one.
        session.document.backdropTexture = LoadTextureFile(engine->Driver(), text);
        ReplaceSkyBox(session.document.backdropTexture);
        // The copy is named by the picture's MD5, so the name follows the content and not the
        // path.
        const std::string fitted =
            platform::fs::GetProgramFolder() + "\\temp\\" + Md5HexOfExistingFile(text) + ".jpg";
        // Both the fitting and the loading must succeed before the copy takes over; otherwise the
        // unfitted picture stays as the backdrop.
        if (FitBackdropPicture(text, fitted, viewPort.getWidth(), viewPort.getHeight())) {
            if (irr::video::ITexture* picture = LoadTextureFile(engine->Driver(), fitted))
                session.document.backdropTexture = picture;
        }
        return;
    }
    if (session.document.sceneMode == 3 || session.document.sceneMode == 4) {
        ui::ColorDialog dialog;
        // The background colour is 0x00RRGGBB; the dialog speaks Windows colours (red low).
        dialog.Color = {static_cast<std::uint8_t>(session.backgroundColour >> 16), static_cast<std::uint8_t>(session.backgroundColour >> 8),
                        static_cast<std::uint8_t>(session.backgroundColour)};
        if (!dialog.Execute(owner))
            return;
        // The swap undoes the Windows order: red 255, green 128, blue 0 comes back as 0x000080FF
        // and is kept as 0x00FF8000. The mask holds the top byte at zero.
        session.backgroundColour = SwapRedBlue(dialog.Color.ToColorRef()) & 0x00FFFFFF;
        if (session.document.sceneMode == 3)
            session.PostHostCommand(CameraReportText());
        return;
    }
    ui::OpenDialog dialog;
    dialog.FileName = platform::fs::GetProgramFolder() + "\\maps\\*.jpg";
    dialog.Filter = "贴图文件 (*.jpg)|*.jpg|所有文件(*.*)|*.*";
    if (!dialog.Execute(owner))
        return;
    // A picture chosen here gets no fitted copy: backdrop and sky box share one texture.
    session.document.backdropTexture = LoadTextureFile(engine->Driver(), dialog.FileName);
    ReplaceSkyBox(session.document.backdropTexture);
}

}  // namespace lib3d
