// The object list's drag of one line onto another.
#include "paving/view/ObjectListBox.h"

#include <QDropEvent>

namespace paving {

namespace {

// Only lines of a list are taken, as the list box accepted drags from list boxes alone.
bool FromList(const QDropEvent& event)
{
    return qobject_cast<QListWidget*>(event.source()) != nullptr;
}

}  // namespace

ObjectListBox::ObjectListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("objslist"));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

void ObjectListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (FromList(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ObjectListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (FromList(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ObjectListBox::dropEvent(QDropEvent* event)
{
    if (!FromList(*event)) {
        event->ignore();
        return;
    }
    // A copy action, so that the dragged line is not removed from its list afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QListWidgetItem* target = itemAt(event->position().toPoint());
    if (target && OnSwap)
        OnSwap(row(target), currentRow());
}

}  // namespace paving
