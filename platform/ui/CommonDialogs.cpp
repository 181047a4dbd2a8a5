// The common dialog components over the current backend.
#include "platform/ui/CommonDialogs.h"

#include "platform/ui/FileFilter.h"
#include "platform/ui/UiBackend.h"

namespace platform::ui {

bool FileDialog::Execute(WindowHandle owner)
{
    const FileDialogRequest request{kind, Title, Filter, FilterIndex, InitialDir, FileName, DefaultExt, owner};
    const auto chosen = CurrentBackend().ShowFileDialog(request);
    if (!chosen)
        return false;
    FileName = IsSaveKind(kind) ? ApplyDefaultExt(chosen->fileName, DefaultExt) : chosen->fileName;
    FilterIndex = chosen->filterIndex;
    return true;
}

bool ColorDialog::Execute(WindowHandle owner)
{
    const auto chosen = CurrentBackend().ShowColorDialog({Color, owner});
    if (!chosen)
        return false;
    Color = *chosen;
    return true;
}

bool FontDialog::Execute(WindowHandle owner)
{
    const auto chosen = CurrentBackend().ShowFontDialog({Font, owner});
    if (!chosen)
        return false;
    Font = *chosen;
    return true;
}

}  // namespace platform::ui
