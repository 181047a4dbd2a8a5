// The 3D view's context menu as it is built with the 3D window: its command ids, captions and
// first states. The marks are set again from the options whenever the menu opens.
#pragma once

#include <span>

class QMenu;
class QWidget;

namespace lib3d {

struct ViewMenuItem {
    int id;               // the menu command; SeparatorId for a separator
    const char* caption;  // UTF-8
    bool checked;
    bool greyed;
};

inline constexpr int SeparatorId = 52781;

// The items in menu order.
[[nodiscard]] std::span<const ViewMenuItem> ViewMenuItems();

// A popup menu of the items, a child of `owner`; each action carries its command id as data.
[[nodiscard]] QMenu* BuildViewContextMenu(QWidget& owner);

}  // namespace lib3d
