// The floating object toolbar: a frameless row of buttons shown at the cursor when an object is
// selected in the plan or in the 3D view, offering the commands that fit the object. Every
// button closes the toolbar first and then acts on the selection through the plan editor or the
// 3D library, by the page shown.
#pragma once

#include "designer/ObjectPanelRules.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <string>

class QToolButton;

namespace designer {

class TFormMain;

class TFormToolBtn : public QWidget {
public:
    explicit TFormToolBtn(TFormMain& main);

    std::string SelectionText;   // set by the caller before showing
    std::string ModelCategory;   // "吊灯", "家具" or "饰品"
    std::string MaterialCategory;  // "18" or "104"

    QWidget* ToolBar1;
    std::array<QToolButton*, ToolButtonCount> Buttons{};
    [[nodiscard]] QToolButton* Button(ToolButton which) const { return Buttons[static_cast<std::size_t>(which)]; }

    // A catalogue model of the category: its product number when its package is on disk, else "".
    std::string PickModelFromCatalogue(const std::string& category);

    // Where the toolbar's corner stands from the point of a pick in 3D: beside it, not under it,
    // so that a press where the click was starts a drag, not a command.
    static constexpr QPoint BesidePick{16, 24};

    // Follows the main window while it shows: moved by `shift` as the window moved, then kept
    // whole inside `view` (screen coordinates), or hidden where the view has no room for it.
    void FollowView(QPoint shift, const QRect& view);
    // Shown with its corner at `corner`, kept whole inside `view` (screen coordinates); stays
    // hidden where the view has no room for it.
    void ShowInView(QPoint corner, const QRect& view);

    // Handlers.
    void FormShow();
    void ButtonClick(ToolButton which);
    void SButtonPuzhuanClick();
    void SButtonModelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Hands a key to the 3D view while it shows; false in the plan.
    bool PassKeyToView(QKeyEvent* event);
    // The corner moved as little as it takes for the toolbar to lie whole inside `view`.
    [[nodiscard]] QPoint Inside(QPoint corner, const QRect& view) const;
    void MaterialClick();
    void SectionClick(bool frame);

    TFormMain& main;
    // Where the toolbar was put last, on the screen: a window manager that frames it can leave
    // Qt's own idea of its place at the frame's corner.
    QPoint placed;
};

}  // namespace designer
