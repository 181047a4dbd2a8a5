// Where the room-name dialog goes: beside the room it names, so that the designer sees the room
// while naming it, and clear of the rooms named before.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

namespace designer {

// `floors` are the rooms on the screen, the named one first. The dialog's top left corner on its
// right, left, lower or upper side (the first one on the screen that covers no room, else the
// first that leaves the named room free); none without rooms or when no side fits.
[[nodiscard]] std::optional<QPoint> RoomNameDialogPlace(const std::vector<QRect>& floors, QSize dialog,
                                                        const QRect& screen);

}  // namespace designer
