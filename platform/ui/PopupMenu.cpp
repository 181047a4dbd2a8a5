// Pop-up menus through the current backend.
#include "platform/ui/PopupMenu.h"

#include "platform/ui/UiBackend.h"

#include <QCursor>

namespace platform::ui {

void PopupMenu(QMenu& menu)
{
    CurrentBackend().ShowPopupMenu(menu, QCursor::pos());
}

}  // namespace platform::ui
