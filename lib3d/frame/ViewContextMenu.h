// The 3D view's context menu as it is built with the 3D window: its command ids, captions and
// first states. The marks are set again from the options whenever the menu opens.
#pragma once

#include "protocol/HostProtocol.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

class QMenu;
class QWidget;

namespace lib3d {

struct ViewMenuItem {
    int id;               // the menu command; MenuSeparator for a separator
    const char* caption;  // UTF-8
    bool checked;
    bool greyed;
};

// The items in menu order.
[[nodiscard]] std::span<const ViewMenuItem> ViewMenuItems();

// A popup menu of the items, a child of `owner`; each action carries its command id as data.
[[nodiscard]] QMenu* BuildViewContextMenu(QWidget& owner);

// Sets the check marks of the items with these command ids (others stay).
void SetViewMenuStates(QMenu& menu, std::initializer_list<std::pair<int, bool>> checked);

// Enables or greys the item with the command id.
void SetViewMenuEnabled(QMenu& menu, int id, bool enabled);

// Routes the menu's chosen commands (their ids) to `command`; only the first call for a menu
// connects, so that a menu opened many times runs a command once.
void ConnectViewMenu(QMenu& menu, std::function<void(int)> command);

}  // namespace lib3d
