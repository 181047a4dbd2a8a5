// The 3D view's context menu.
#include "lib3d/frame/ViewContextMenu.h"

#include <QMenu>

namespace lib3d {

namespace {

constexpr ViewMenuItem items[] = {
    {52777, "移动物体", true, false},
    {52778, "自动对齐", true, false},
    {52785, "脱离墙面", false, true},
    {52779, "锁定选择", false, false},
    {SeparatorId, "", false, false},
    {52784, "显示反射", false, false},
    {52783, "显示地图", false, false},
    {52780, "穿越房间", false, false},
    {SeparatorId, "", false, false},
    {52782, "撤销", false, false},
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
        if (item.id == SeparatorId) {
            menu->addSeparator()->setData(item.id);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setData(item.id);
        action->setCheckable(true);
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

void ConnectViewMenu(QMenu& menu, std::function<void(int)> command)
{
    static constexpr const char* connectedProperty = "quvaViewMenuConnected";
    if (menu.property(connectedProperty).toBool())
        return;
    menu.setProperty(connectedProperty, true);
    QObject::connect(&menu, &QMenu::triggered, &menu, [command = std::move(command)](QAction* action) {
        const int id = action->data().toInt();
        if (id != SeparatorId)
            command(id);
    });
}

}  // namespace lib3d
