// What a message box or a common dialog is asked, and what it answers: shared by the calling
// code, the Qt backend and the scripted backend.
#pragma once

#include "platform/win/WindowHandle.h"

#include <cstdint>
#include <string>

namespace platform::ui {

using platform::win::WindowHandle;

enum class Icon { None, Information, Warning, Error, Question };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// Which of the buttons, counted from the left, Enter presses (MB_DEFBUTTON1..3).
enum class DefaultButton { First, Second, Third };

// The Windows answer ids (IDOK .. IDNO), so ported comparisons keep their numbers.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string caption;  // empty: the application's title
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    DefaultButton defaultButton = DefaultButton::First;
    WindowHandle owner = 0;  // 0: no owner
};

enum class FileDialogKind { Open, Save, OpenPicture, SavePicture };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;       // empty: the platform's title for the kind
    std::string filter;      // VCL form: "描述|*.ext;*.ex2|All|*.*"
    int filterIndex = 1;     // 1-based, as in VCL
    std::string initialDir;  // "\" or "/" separators
    std::string fileName;    // preselected name or path
    std::string defaultExt;  // without the dot
    WindowHandle owner = 0;
};

struct FileDialogResult {
    std::string fileName;  // the chosen path
    int filterIndex = 1;   // the filter chosen in the dialog, 1-based
};

// A colour as the dialogs and the system's texts carry it.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // Windows COLORREF / VCL TColor for an RGB colour: 0x00BBGGRR.
    [[nodiscard]] constexpr std::uint32_t ToColorRef() const
    {
        return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
    }
    // The top byte (VCL's system-colour flag) is ignored.
    [[nodiscard]] static constexpr Rgb FromColorRef(std::uint32_t colorRef)
    {
        return {std::uint8_t(colorRef & 0xFFu), std::uint8_t((colorRef >> 8) & 0xFFu),
                std::uint8_t((colorRef >> 16) & 0xFFu)};
    }
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct ColorDialogRequest {
    Rgb color;  // initial colour
    WindowHandle owner = 0;
};

struct FontSpec {
    std::string name;  // family, "宋体"
    int size = 9;      // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Rgb color;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontDialogRequest {
    FontSpec font;  // initial font
    WindowHandle owner = 0;
};

// The modal results of VCL (mrOk ..) with the values of the Windows ids (IDOK ..).
enum class ModalResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

}  // namespace platform::ui
