// The common dialog components of the forms (TOpenDialog, TSaveDialog, TOpenPictureDialog,
// TSavePictureDialog, TColorDialog, TFontDialog): set the properties, call Execute, read the
// choice. Property names are the components' own, so ported code keeps its shape.
#pragma once

#include "platform/ui/UiTypes.h"

#include <string>

namespace platform::ui {

class FileDialog {
public:
    std::string Title;
    std::string Filter;      // "描述|*.ext;*.ex2|All|*.*"
    int FilterIndex = 1;     // 1-based; the filter chosen, after Execute
    std::string InitialDir;
    std::string FileName;    // preselected; the chosen path, after Execute
    std::string DefaultExt;  // appended by the save dialogs to a name typed without extension

    // Shows the dialog. True when a file was chosen: FileName and FilterIndex hold the choice.
    // False when cancelled: nothing changes.
    [[nodiscard]] bool Execute(WindowHandle owner = 0);

    [[nodiscard]] FileDialogKind Kind() const { return kind; }

protected:
    explicit FileDialog(FileDialogKind kind) : kind(kind) {}

private:
    FileDialogKind kind;
};

class OpenDialog : public FileDialog {
public:
    OpenDialog() : FileDialog(FileDialogKind::Open) {}
};

class SaveDialog : public FileDialog {
public:
    SaveDialog() : FileDialog(FileDialogKind::Save) {}
};

class OpenPictureDialog : public FileDialog {
public:
    OpenPictureDialog() : FileDialog(FileDialogKind::OpenPicture) {}
};

class SavePictureDialog : public FileDialog {
public:
    SavePictureDialog() : FileDialog(FileDialogKind::SavePicture) {}
};

// The save dialogs do not ask before overwriting: the system asks itself
// ("文件已存在，是否覆盖原文件？") and shows the dialog again on No.
[[nodiscard]] constexpr bool IsSaveKind(FileDialogKind kind)
{
    return kind == FileDialogKind::Save || kind == FileDialogKind::SavePicture;
}

class ColorDialog {
public:
    Rgb Color;  // initial; the chosen colour, after Execute

    // True when a colour was chosen; false when cancelled (Color unchanged).
    [[nodiscard]] bool Execute(WindowHandle owner = 0);
};

class FontDialog {
public:
    FontSpec Font;  // initial; the chosen font, after Execute

    // True when a font was chosen; false when cancelled (Font unchanged).
    [[nodiscard]] bool Execute(WindowHandle owner = 0);
};

}  // namespace platform::ui
