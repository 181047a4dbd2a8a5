// The view's background: a picture on a sky box (with a copy fitted to the view for the
// picture scenes), or the clear colour chosen in a colour dialog.
#include "lib3d/commands/view/Background.h"

#include "lib3d/commands/view/ViewCamera.h"
#include "lib3d/records/Hashes.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/scene/TextureFiles.h"
#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/win/WindowHandle.h"
#include "lib3d/session/SceneViewLayout.h"
#include "lib3d/session/SceneWindow.h"
#include "quvavr/EngineDevice.h"
#include "quvavr/SceneExtras.h"

#include <QApplication>

#include <string>

namespace lib3d {

namespace {

namespace ui = platform::ui;

}  // namespace

// Needs an engine, which the caller has to check. The old box is removed first, as the document
// holds the only pointer used here to find it. One texture covers all six faces.
void ReplaceSkyBox(SceneSession& s, irr::video::ITexture* texture)
{
    if (s.document.skyBox)
        s.engine->Extras().RemoveNode(s.document.skyBox);
    s.document.skyBox =
        s.engine->Scene().addSkyBoxSceneNode(texture, texture, texture, texture, texture, texture, nullptr, -1);
}

// A path in the text sets that picture without asking. An empty text opens a dialog: for a colour
// in scene modes 3 and 4, for a picture file in the others. Cancelling either leaves the
// background as it was.
void SetSceneBackground(SceneSession& s, std::string_view text)
{
    if (!s.engine)
        return;
    const platform::win::WindowHandle owner = platform::win::HandleOf(QApplication::activeWindow());
    if (!text.empty()) {
        if (!platform::fs::Exists(text))
            return;
        s.document.backdropTexture = LoadTextureFile(s.engine->Driver(), text);
        // The sky box keeps the unfitted picture; the fitted copy made below replaces only the
        // backdrop texture.
        ReplaceSkyBox(s, s.document.backdropTexture);
        // Named by the hash of the picture's content, so two pictures sharing a file name in
        // different folders do not overwrite each other's copy.
        const std::string fitted =
            platform::fs::GetProgramFolder() + "\\temp\\" + Md5HexOfExistingFile(text) + ".jpg";
        if (s.viewLayout->FitBackdropPicture(text, fitted, s.window->ViewPort().getWidth(), s.window->ViewPort().getHeight())) {
            // If the fitting or the loading fails, the backdrop remains the original picture set
            // above.
            if (irr::video::ITexture* picture = LoadTextureFile(s.engine->Driver(), fitted))
                s.document.backdropTexture = picture;
        }
        return;
    }
    if (s.document.sceneMode == 3 || s.document.sceneMode == 4) {
        ui::ColorDialog dialog;
        // The background colour is 0x00RRGGBB; the dialog speaks Windows colours (red low).
        dialog.Color = {static_cast<std::uint8_t>(s.settings.backgroundColour >> 16), static_cast<std::uint8_t>(s.settings.backgroundColour >> 8),
                        static_cast<std::uint8_t>(s.settings.backgroundColour)};
        if (!dialog.Execute(owner))
            return;
        // The way back from the dialog: red 12, green 34, blue 56 (hex) arrive as 0x00563412 and
        // are stored as 0x00123456. The mask keeps the top byte zero.
        s.settings.backgroundColour = SwapRedBlue(dialog.Color.ToColorRef()) & 0x00FFFFFF;
        if (s.document.sceneMode == 3)
            s.PostHostCommand(CameraReportText(s));
        return;
    }
    ui::OpenDialog dialog;
    dialog.FileName = platform::fs::GetProgramFolder() + "\\maps\\*.jpg";
    dialog.Filter = "贴图文件 (*.jpg)|*.jpg|所有文件(*.*)|*.*";
    if (!dialog.Execute(owner))
        return;
    // A picture chosen here gets no fitted copy: backdrop and sky box share the one texture.
    s.document.backdropTexture = LoadTextureFile(s.engine->Driver(), dialog.FileName);
    ReplaceSkyBox(s, s.document.backdropTexture);
}

}  // namespace lib3d
