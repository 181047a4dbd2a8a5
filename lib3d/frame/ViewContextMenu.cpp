// The 3D view's context menu.
#include "lib3d/frame/ViewContextMenu.h"

#include <QMenu>

namespace lib3d {

namespace {

constexpr ViewMenuItem items[] = {
    {protocol::MenuMoveObjects, "移动物体", true, false},
    {protocol::MenuAutoAlign, "自动对齐", true, false},
    {protocol::MenuLeaveWall, "脱离墙面", false, true},
    {protocol::MenuSelectionLock, "锁定选择", false, false},
    {protocol::MenuSeparator, "", false, false},
    {protocol::MenuShowReflections, "显示反射", false, false},
    {protocol::MenuShowMap, "显示地图", false, false},
    {protocol::MenuWalkThrough, "穿越房间", false, false},
    {protocol::MenuSeparator, "", false, false},
    {protocol::MenuUndo, "撤销", false, false},
};

}  // namespace

std::span<const ViewMenuItem> ViewMenuItems()
{
    return items;
}

QMenu* BuildViewContextMenu(QWidget& owner)
{
    auto* menu = new QMenu(&owner);  // owned by its parent window
    for (const ViewMenuItem& item : items) {
        if (item.id == protocol::MenuSeparator) {
            menu->addSeparator()->setData(item.id);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setData(item.id);
        // Only the switches show a mark: leaving the wall and undo are commands.
        action->setCheckable(item.id != protocol::MenuLeaveWall && item.id != protocol::MenuUndo);
        action->setChecked(item.checked);
        action->setEnabled(!item.greyed);
    }
    return menu;
}

void SetViewMenuStates(QMenu& menu, std::initializer_list<std::pair<int, bool>> checked)
{
    for (QAction* action : menu.actions()) {
        for (const auto& [id, on] : checked) {
            if (action->data().toInt() == id)
                action->setChecked(on);
        }
    }
}

void SetViewMenuEnabled(QMenu& menu, int id, bool enabled)
{
    for (QAction* action : menu.actions()) {
        if (action->data().toInt() == id)
            action->setEnabled(enabled);
    }
}

void ConnectViewMenu(QMenu& menu, std::function<void(int)> command)
{
    static constexpr const char* connectedProperty = "quvaViewMenuConnected";
    if (menu.property(connectedProperty).toBool())
        return;
    menu.setProperty(connectedProperty, true);
    QObject::connect(&menu, &QMenu::triggered, &menu, [command = std::move(command)](QAction* action) {
        const int id = action->data().toInt();
        if (id != protocol::MenuSeparator)
            command(id);
    });
}

}  // namespace lib3d
