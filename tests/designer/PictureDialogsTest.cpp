// The floor-plan picture's scale dialog: its ratio rule and its refusal of values that are not
// numbers.
#include "designer/Uhxresize.h"

#include "platform/ui/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(ScaleDialog, RatioIsRealOverMeasuredDistance)
{
    struct Case {
        const char* real;
        const char* measured;
        std::optional<double> ratio;
    };
    const Case cases[] = {{"3000", "600", 5.0}, {"1500", "3000", 0.5}, {"3000", "0", std::nullopt},
                          {"abc", "600", std::nullopt}, {"3000", "", std::nullopt}, {"1e308", "1e-308", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(DistanceRatio(c.real, c.measured), c.ratio) << c.real << " / " << c.measured;
}

TEST(ScaleDialog, OkRefusesANonNumberAndStaysOpen)
{
    platform::ui::ScriptedUi ui;
    TFormHxresize form;
    EXPECT_EQ(form.EditPrasize->text(), QStringLiteral("3000"));
    EXPECT_EQ(form.EditViewsize->text(), QStringLiteral("3000"));
    EXPECT_TRUE(form.EditViewsize->isHidden());
    EXPECT_EQ(form.BitBtn3->text(), QStringLiteral("取 消"));

    form.open();
    form.EditPrasize->setText(QStringLiteral("三米"));
    form.BitBtn1->click();
    ASSERT_EQ(ui.Records().size(), 1u);
    EXPECT_EQ(ui.Records()[0].message.text, "输入数值不合法！");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Ratio, 1.0);

    form.EditPrasize->setText(QStringLiteral("3000"));
    form.EditViewsize->setText(QStringLiteral("600"));
    form.BitBtn1->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Ratio, 5.0);
}

}  // namespace
}  // namespace designer
