// What the laying canvas needs of the window that shows it: the object list, the picture control
// inside its drawing panel, the keyboard focus and the pop-up menus. The main window implements
// it; tests implement it without widgets.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

namespace paving {

class TManagerWD;
class TObjectWD;
class TText;

class CanvasHost {
public:
    virtual ~CanvasHost() = default;

    // The list "所有区域": one line per object name.
    [[nodiscard]] virtual std::vector<std::string> ListLines() const = 0;
    virtual void AppendListLine(const std::string& text) = 0;
    virtual void DeleteListLine(int index) = 0;
    virtual void SetListLine(int index, const std::string& text) = 0;
    virtual void SelectListLine(int index) = 0;  // -1: no line

    // The drawing panel's geometry in its parent, and its border width.
    [[nodiscard]] virtual QRect PanelRect() const = 0;
    [[nodiscard]] virtual int PanelBorder() const = 0;
    // The picture control's geometry inside the drawing panel.
    [[nodiscard]] virtual QRect ViewRect() const = 0;
    virtual void SetViewRect(const QRect& rect) = 0;
    // Shows the view picture, stretched into the picture control. The picture stays the
    // canvas's and is shown where it lies (no copy, so the next redraw paints it in place).
    virtual void ShowViewPicture(const QImage& picture) = 0;

    // The keyboard focus to the material's rotation box "fillangle".
    virtual void FocusAngleBox() = 0;
    // The background menu ("属性") or a tool's object menu ("删除", "属性", "复制") at a point of
    // the picture control; a chosen object menu item calls back the tool's ObjectMenuClick.
    virtual void PopupBackgroundMenu(QPoint view) = 0;
    virtual void PopupObjectMenu(TManagerWD& tool, QPoint view) = 0;
    // The text dialog "文字" on a text, modal; true when it was ended with OK.
    virtual bool ShowTextDialog(TText& text) = 0;
    // The object property dialog "属性" on a region, modal; its edits are already made when it returns.
    virtual void ShowPropertyDialog(TObjectWD& object) = 0;
    // What the armed tool's next click does, on the status bar; "" clears it.
    virtual void ShowHint(const std::string& text) = 0;
};

}  // namespace paving
