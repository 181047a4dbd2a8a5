// The material chooser, the cabinet parameter panel and the wall distance window keep a fixed
// frame holding their whole layout: a resizable window gets the window manager's resize handle
// along its foot, which reads as a cut-off strip under the buttons.
#include "designer/CabinetParamPanel.h"
#include "designer/MaterialChooser.h"
#include "designer/Uformwallpos.h"

#include <QLayout>

#include <gtest/gtest.h>

namespace designer {
namespace {

void ExpectFixedAndWhole(QDialog& dialog)
{
    dialog.layout()->activate();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << dialog.objectName().toStdString();
    EXPECT_TRUE(dialog.rect().contains(dialog.childrenRect())) << dialog.objectName().toStdString();
}

TEST(DialogFramesTest, ChooserAndParameterPanelKeepAFixedFrameAroundTheirContent)
{
    MaterialChooser chooser({{"PartsName=橡木地板&PartsNumber=M1", "橡木地板", "地面材料", ""}}, "");
    ExpectFixedAndWhole(chooser);
    EXPECT_EQ(chooser.size(), QSize(760, 540));

    CabinetParamPanel panel;
    panel.ShowReport("command=RefGroup&NodeID=5&Params=W,宽度,1800,,,;H,高度,2400,,,&GroupData=GoodsType=抽屉");
    ExpectFixedAndWhole(panel);
    panel.hide();
}

TEST(DialogFramesTest, TheWallDistanceWindowKeepsAFixedFrameAroundItsEdits)
{
    TFormWallPos form;
    form.PositionText = "back=1000&front=1400&left=500&right=300&width=800&length=600";
    form.show();
    ExpectFixedAndWhole(form);
    form.hide();
}

}  // namespace
}  // namespace designer
