// Placing the room-name dialog beside its room.
#include "designer/RoomNamePlace.h"

#include <algorithm>
#include <array>

namespace designer {

namespace {

constexpr int Gap = 40;  // pixels between the room and the dialog, clear of its walls

}  // namespace

std::optional<QPoint> RoomNameDialogPlace(const std::vector<QRect>& floors, QSize dialog, const QRect& screen)
{
    if (floors.empty() || dialog.isEmpty())
        return std::nullopt;
    const QRect& room = floors.front();
    // Beside the room, slid along that side to stay on the screen.
    const auto across = [&](int y) { return std::clamp(y, screen.top(), screen.bottom() - dialog.height() + 1); };
    const auto along = [&](int x) { return std::clamp(x, screen.left(), screen.right() - dialog.width() + 1); };
    const std::array<QPoint, 4> sides{
        QPoint(room.right() + Gap, across(room.top())),
        QPoint(room.left() - Gap - dialog.width(), across(room.top())),
        QPoint(along(room.left()), room.bottom() + Gap),
        QPoint(along(room.left()), room.top() - Gap - dialog.height()),
    };
    std::optional<QPoint> clearOfNamed;
    for (const QPoint& corner : sides) {
        const QRect place(corner, dialog);
        if (!screen.contains(place) || place.intersects(room))
            continue;
        if (std::none_of(floors.begin(), floors.end(), [&](const QRect& floor) { return place.intersects(floor); }))
            return corner;
        if (!clearOfNamed)
            clearOfNamed = corner;
    }
    return clearOfNamed;
}

}  // namespace designer
