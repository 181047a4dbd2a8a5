// Middle boards dropped into a bay ask how many: the count spreads them with equal gaps, a
// cancelled question leaves the one board where it was dropped. The count dialog runs under Qt's
// offscreen platform.
#include "FunctionPartFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace lib3d::test {
namespace {

class FunctionPartCountTest : public FunctionPartTest {
protected:
    // A body with an upright at x 618: the bay from 18 to 618 is 600 wide.
    void BuildWideBay()
    {
        cabinet = &AddCabinet();
        body = &AddBody(*cabinet);
        CGuiGroup& upright = Place(*cabinet, "中竖板", {618, 9, 18}, {18, 591, 1964});
        Board(upright, "中竖板", {}, {18, 591, 1964});
        Realise(*cabinet);
    }

    // The count typed and OK clicked, or the window closed.
    void AnswerBoardCount(const char* count, bool ok)
    {
        ui.AnswerModal([=](QDialog& shown) {
            shown.findChild<QLineEdit*>("1101")->setText(count);
            if (!ok)
                return platform::ui::ModalResult::Cancel;
            shown.findChild<QPushButton*>("1")->click();
            return shown.result() == QDialog::Accepted ? platform::ui::ModalResult::Ok
                                                       : platform::ui::ModalResult::Cancel;
        });
    }

    std::vector<double> BoardsLeftOf(double limit) const
    {
        std::vector<double> xs;
        for (CGuiGroup* board : OfKind(*cabinet, "中竖板"))
            if (board->placement.PositionX < limit)
                xs.push_back(board->placement.PositionX);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

TEST_F(FunctionPartCountTest, ThreeMiddleBoardsShareTheBayWithEqualGaps)
{
    BuildWideBay();
    CCabinetPart& back = *body->FindPartByName("背板");
    AnswerBoardCount("3", true);
    ASSERT_TRUE(Insert(back, Template({"中竖板", 18, 500, 300}), {300, 9, 1000}));
    const std::vector<double> xs = BoardsLeftOf(600);
    ASSERT_EQ(xs.size(), 3u);
    const double gap = (600 - 3 * 18) / 4.0;  // 136.5
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], 18 + gap + i * (gap + 18), 0.01);
    for (CGuiGroup* board : OfKind(*cabinet, "中竖板")) {
        EXPECT_NEAR(board->placement.SizeZ, 1964, 0.01);  // the bay's height
        EXPECT_NE(board->Child(0)->sceneNode, nullptr);
    }
}

TEST_F(FunctionPartCountTest, ACancelledCountKeepsTheBoardWhereItWasDropped)
{
    BuildWideBay();
    CCabinetPart& back = *body->FindPartByName("背板");
    AnswerBoardCount("3", false);
    ASSERT_TRUE(Insert(back, Template({"中竖板", 18, 500, 300}), {300, 9, 1000}));
    EXPECT_EQ(BoardsLeftOf(600), std::vector<double>{300});
}

}  // namespace
}  // namespace lib3d::test
