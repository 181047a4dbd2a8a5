// The plan's product list: each product once in first-met order, models counted by pieces and a
// room's floor material by its area in square metres.
#include "planmovie/model/ProductCount.h"

#include <gtest/gtest.h>

namespace {

using namespace planmovie;

TEST(ProductCountTest, ModelsByPiecesFloorsByArea)
{
    const std::string plan =
        "name=地面#1&array=0,0;100,0;100,100;A&area=-25000&info=PartsID=7,PartsName=木地板,SubType=2!"
        "name=DWG图块#1&file=a.c3d&info=PartsID=1,PartsName=床!"
        "name=方柱#1&xpos=1!"
        "name=DWG图块#2&file=a.c3d&info=PartsID=1,PartsName=床!"
        "name=地面#2&array=0,0;100,0;100,100;A&area=12345&info=PartsID=7,PartsName=木地板,SubType=2!"
        "name=PNG图块#1&info=PartsNumber=X9,PartsName=灯!";
    PlanDocument document;
    std::string error;
    ASSERT_TRUE(document.Load(plan, error)) << error;
    EXPECT_EQ(ProductReportData(document),
              "PartsID=7$PartsName=木地板$SubType=2,PartsID=1$PartsName=床,PartsNumber=X9$PartsName=灯!14.94,2,1");

    ASSERT_TRUE(document.Load("name=方柱#1&xpos=1", error));
    EXPECT_EQ(ProductReportData(document), "");
}

}  // namespace
