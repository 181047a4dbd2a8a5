// The hinged-door layout dialog and the command text it answers with.
#include "designer/PivotDoorLayoutDialog.h"

#include "designer/FormParts.h"
#include "designer/UpubfuntionKeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace designer {

namespace {

// Offers a cover choice for each of the four sides and a one or two leaf choice, then turns the
// answer into a command text. The side tables, ComboCovers and PivotDoorLayout::covers are matched
// by index alone, so a new side order has to be made in all of them together. Choice copies the
// controls into a plain PivotDoorLayout, and PivotDoorLayoutText works from that struct and the
// event text without needing the dialog.
constexpr std::array<const char*, 4> kSideNames = {"ComboUp", "ComboDown", "ComboLeft", "ComboRight"};
constexpr std::array<const char*, 4> kSideCaptions = {"上：", "下：", "左：", "右："};
constexpr std::array<const char*, 4> kSideKeys = {"up", "down", "left", "right"};

}  // namespace

PivotDoorLayoutDialog::PivotDoorLayoutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PivotDoorLayoutDialog"));
    setWindowTitle(QStringLiteral("掩门布置"));
    auto* rows = new QFormLayout(this);
    for (std::size_t side = 0; side < kSideNames.size(); ++side) {
        auto* combo = Named(new QComboBox(this), kSideNames[side]);
        // In the order of the layout's codes.
        combo->addItems({QStringLiteral("全盖"), QStringLiteral("半盖"), QStringLiteral("内嵌")});
        combo->setMinimumWidth(140);
        rows->addRow(QString::fromUtf8(kSideCaptions[side]), combo);
        ComboCovers[side] = combo;
    }
    auto* leaves = new QHBoxLayout;
    RadioOneLeaf = Named(new QRadioButton(QStringLiteral("单扇"), this), "RadioOneLeaf");
    RadioTwoLeaves = Named(new QRadioButton(QStringLiteral("双扇"), this), "RadioTwoLeaves");
    // Radio buttons under one parent exclude each other, so exactly one stays checked and Choice
    // needs to ask only RadioTwoLeaves.
    RadioOneLeaf->setChecked(true);
    leaves->addWidget(RadioOneLeaf);
    leaves->addWidget(RadioTwoLeaves);
    rows->addRow(QStringLiteral("门扇："), leaves);
    auto* buttons = AddOkCancelButtons(this, rows);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取 消"));
}

PivotDoorLayout PivotDoorLayoutDialog::Choice() const
{
    PivotDoorLayout layout;
    // The row index is the cover code itself. A combo selects its first item when filled, so an
    // untouched dialog answers 0 for each side.
    for (std::size_t side = 0; side < ComboCovers.size(); ++side)
        layout.covers[side] = ComboCovers[side]->currentIndex();
    layout.twoLeaves = RadioTwoLeaves->isChecked();
    return layout;
}

std::string PivotDoorLayoutText(std::string_view eventText, const PivotDoorLayout& layout)
{
    const std::string composition = GetKeyValue("GuiNode", eventText);
    const std::string file = GetKeyValue("XmlFile", eventText);
    if (composition.empty() || file.empty())
        return {};
    std::string covers;
    // Commas keep the list inside the single CoverType value, where "&" would start a new key.
    // Covers {0, 1, 2, 0} give "up=0,down=1,left=2,right=0".
    for (std::size_t side = 0; side < kSideKeys.size(); ++side)
        covers += std::string(side ? "," : "") + kSideKeys[side] + "=" + std::to_string(layout.covers[side]);
    return "XmlFile=" + file + "&GuiNode=" + composition + "&xpos=" + GetKeyValue("xpos", eventText) +
           "&ypos=" + GetKeyValue("ypos", eventText) + "&zpos=" + GetKeyValue("zpos", eventText) +
           "&CoverType=" + covers + "&FindType=0&CountType=" + (layout.twoLeaves ? "1" : "0");
}

}  // namespace designer
