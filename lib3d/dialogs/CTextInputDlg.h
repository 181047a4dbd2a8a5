// `CTextInputDlg`: one line of text asked of the user (a new object name, an offset). The
// library keeps one instance (SharedTextInputDialog); a caller sets its text and caption, runs
// it and reads the text after OK.
#pragma once

#include "platform/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace lib3d {

class CTextInputDlg {
public:
    static constexpr int MaxLength = 128;  // characters the edit takes
    static constexpr std::string_view DefaultCaption = "文本输入窗口";

    // Given to the edit before the run; the typed text after OK.
    std::string text;
    // Shown as the title; empty gives DefaultCaption.
    std::string caption;

    // Runs the dialog modally: the edit (objectName "1095") and the default button "确定"
    // (objectName "1"); closing the window cancels. OK keeps the dialog open with
    // "输入文字不合法。" while the text holds one of TextRefused's characters.
    platform::ui::ModalResult DoModal();

    // The text holds a character that names and records cannot carry: ".", "@", "&", "#", "!",
    // "$" (record and list separators) and "," (an object's Info packs its pairs with it).
    [[nodiscard]] static bool TextRefused(std::string_view text);
};

// The library's one text input dialog.
[[nodiscard]] CTextInputDlg& SharedTextInputDialog();

}  // namespace lib3d
