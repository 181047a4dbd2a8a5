// The automatic wall dimension dialog.
#include "designer/Uautowallbz.h"

#include "designer/FormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace designer {

TFormAutoWallBz::TFormAutoWallBz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAutoWallBz"));
    setWindowTitle(QStringLiteral("户型墙体标注"));
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;

    auto* sides = new QGroupBox(QStringLiteral("标注方位"), this);
    auto* sideRows = new QVBoxLayout(sides);
    // Shown top to bottom as 上侧, 右侧, 下侧, 左侧.
    static constexpr std::array<std::pair<const char*, const char*>, 4> Sides = {
        {{"RBleft", "左侧"}, {"RBdown", "下侧"}, {"RBright", "右侧"}, {"RBup", "上侧"}}};
    // The position in the table is the stored number less one: left is 1, down 2, right 3 and up
    // 4. The show and click handlers both convert this way, so reordering the table would change
    // what a stored side means.
    for (std::size_t i = 0; i < Sides.size(); ++i) {
        // Radio buttons exclude each other within one parent, so giving each group its own box
        // keeps the side and the kind independent.
        SideButtons[i] = Named(new QRadioButton(QString::fromUtf8(Sides[i].second), sides), Sides[i].first);
        // The clicked signal comes from the user and not from setChecked, so preselecting a side
        // on showing does not run the handler.
        connect(SideButtons[i], &QRadioButton::clicked, this, [this] { RBupClick(); });
    }
    // Only the display order is reversed here; the indexes stay as they are.
    for (const std::size_t i : {3U, 2U, 1U, 0U})
        sideRows->addWidget(SideButtons[i]);
    groups->addWidget(sides);

    auto* kinds = new QGroupBox(QStringLiteral("尺寸类型"), this);
    auto* kindRows = new QVBoxLayout(kinds);
    RButton1 = Named(new QRadioButton(QStringLiteral("内墙尺寸"), kinds), "RButton1");
    RButton2 = Named(new QRadioButton(QStringLiteral("轴线尺寸"), kinds), "RButton2");
    RButton1->setChecked(true);
    kindRows->addWidget(RButton1);
    kindRows->addWidget(RButton2);
    kindRows->addStretch();
    connect(RButton1, &QRadioButton::clicked, this, [this] { RButton1Click(); });
    connect(RButton2, &QRadioButton::clicked, this, [this] { RButton1Click(); });
    groups->addWidget(kinds);
    layout->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    auto* ok = Named(new QPushButton(QStringLiteral("确定(&O)"), this), "BitBtnOk");
    ok->setDefault(true);
    auto* close = Named(new QPushButton(QStringLiteral("取消(&C)"), this), "BitBtnClose");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void TFormAutoWallBz::showEvent(QShowEvent* event)
{
    // The stored side is applied at each showing, so a value set beforehand appears: 3 checks
    // index 2, the right side. A number outside 1 to 4 leaves the buttons untouched and keeps the
    // index within the array.
    if (Side >= 1 && Side <= 4)
        SideButtons[static_cast<std::size_t>(Side - 1)]->setChecked(true);
    QDialog::showEvent(event);
}

void TFormAutoWallBz::RBupClick()
{
    // At most one button is checked, so at most one assignment happens.
    for (std::size_t i = 0; i < SideButtons.size(); ++i)
        if (SideButtons[i]->isChecked())
            Side = static_cast<int>(i) + 1;
}

void TFormAutoWallBz::RButton1Click()
{
    // Both kind buttons lead here, and the state of the first one alone decides: 1 for inner wall
    // sizes, 2 for axis sizes.
    DimensionKind = RButton1->isChecked() ? 1 : 2;
}

}  // namespace designer
