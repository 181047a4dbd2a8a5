// Pop-up menus (TPopupMenu::Popup) through the current backend: the programs show a QMenu at the
// pointer; tests record which menu would open and which of its items are visible.
#pragma once

class QMenu;

namespace platform::ui {

// Pops the menu up at the mouse pointer; a chosen item has run its action when this returns.
void PopupMenu(QMenu& menu);

}  // namespace platform::ui
