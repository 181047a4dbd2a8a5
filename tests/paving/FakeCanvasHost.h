// A window for the laying canvas without widgets: the list as lines, the picture control as a
// rectangle in a panel, a text dialog that answers as scripted, and a record of the focus
// moves, menus and pictures shown.
#pragma once

#include "paving/model/CanvasHost.h"

#include <functional>
#include <string>
#include <vector>

namespace tests::paving {

class FakeCanvasHost : public ::paving::CanvasHost {
public:
    std::vector<std::string> lines;
    int selectedLine = -1;
    QRect panel{0, 0, 800, 600};
    QRect view;
    const QImage* shown = nullptr;
    int pictureShows = 0;
    int angleBoxFocused = 0;
    std::vector<QPoint> backgroundMenus;
    std::vector<std::pair<::paving::TManagerWD*, QPoint>> objectMenus;
    // How the text dialog ends (it may edit the text first); none: with OK, unchanged.
    std::function<bool(::paving::TText&)> textDialog;
    int textDialogs = 0;
    std::vector<::paving::TObjectWD*> propertyDialogs;
    std::string hint;

    mutable int listReads = 0;  // whole-list reads, each a copy of every line

    [[nodiscard]] std::vector<std::string> ListLines() const override
    {
        ++listReads;
        return lines;
    }
    void AppendListLine(const std::string& text) override { lines.push_back(text); }
    void DeleteListLine(int index) override { lines.erase(lines.begin() + index); }
    void SetListLine(int index, const std::string& text) override { lines[std::size_t(index)] = text; }
    void SelectListLine(int index) override { selectedLine = index; }
    [[nodiscard]] QRect PanelRect() const override { return panel; }
    [[nodiscard]] int PanelBorder() const override { return 0; }
    [[nodiscard]] QRect ViewRect() const override { return view; }
    void SetViewRect(const QRect& rect) override { view = rect; }
    void ShowViewPicture(const QImage& picture) override
    {
        shown = &picture;
        ++pictureShows;
    }
    void FocusAngleBox() override { ++angleBoxFocused; }
    void PopupBackgroundMenu(QPoint at) override { backgroundMenus.push_back(at); }
    void PopupObjectMenu(::paving::TManagerWD& tool, QPoint at) override { objectMenus.emplace_back(&tool, at); }
    bool ShowTextDialog(::paving::TText& text) override
    {
        ++textDialogs;
        return textDialog ? textDialog(text) : true;
    }
    void ShowPropertyDialog(::paving::TObjectWD& object) override { propertyDialogs.push_back(&object); }
    void ShowHint(const std::string& text) override { hint = text; }
};

}  // namespace tests::paving
