// The room, wall and floor parameter dialog.
#include "designer/Uroompara.h"

#include "designer/FormParts.h"

#include <QFormLayout>
#include <QTabWidget>

namespace designer {

TFormRoomPara::TFormRoomPara(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormRoomPara"));
    setWindowTitle(QStringLiteral("房间参数"));
    auto* rows = new QFormLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheetFloor = Named(new QWidget, "TabSheetFloor");
    TabSheetTop = Named(new QWidget, "TabSheetTop");
    TabSheetWall1 = Named(new QWidget, "TabSheetWall1");
    TabSheetWall = Named(new QWidget, "TabSheetWall");
    PageControl1->addTab(TabSheetFloor, QStringLiteral("地面"));
    PageControl1->addTab(TabSheetTop, QStringLiteral("顶面"));
    PageControl1->addTab(TabSheetWall1, QStringLiteral("墙体"));
    PageControl1->addTab(TabSheetWall, QStringLiteral("墙面"));
    rows->addRow(PageControl1);
    (void)AddOkCancelButtons(this, rows);
}

}  // namespace designer
