/*
 * Asks how a drawer covers the four sides of its bay, how many to stack, how their height is set
 * and which rail they use. Covers, rail kind and height mode are written to the fields as they are
 * clicked, while the count and the rail go through RunCountDialog and the callback passed to it.
 * The rail list is filled by kind from the shared catalogue, and the list index is used to find
 * the rail again, so both must keep the same order.
 */
#include "lib3d/dialogs/CDrawerSettingsDlg.h"

#include "lib3d/cabinet/groups/DrawerRails.h"
#include "lib3d/dialogs/LibraryDialog.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

namespace lib3d {

namespace {

constexpr int DrawerDialogWidth = 380;
constexpr int DrawerDialogHeight = 300;
constexpr int MaxDrawerCount = 50;

const std::vector<DrawerRail>& RailsOfType(int type)
{
    // Static because the function returns a reference, which must stay valid for a type that has
    // no rails.
    static const std::vector<DrawerRail> none;
    DrawerRailCatalogue& rails = DrawerRails();
    return type == 1 ? rails.ThreeSectionRails : type == 2 ? rails.BottomMountRails : none;
}

// Gives an index into the vector RailsOfType returns for the same type, or -1 for an unknown type,
// which a combo box takes as no selection.
int RailIndexOfType(int type, double length)
{
    return type == 1 ? FindThreeSectionRailIndex(length) : type == 2 ? FindBottomRailIndex(length) : -1;
}

// The rail list of the type with the rail fitting the length selected (none when none fits).
void FillRailList(QComboBox& list, int type, double length)
{
    list.clear();
    for (const DrawerRail& rail : RailsOfType(type))
        list.addItem(QString::fromStdString(rail.name));
    list.setCurrentIndex(RailIndexOfType(type, length));
}

// One side's group of three cover radios at the place; a click sets the field.
std::array<QRadioButton*, 3> AddCoverGroup(QDialog& dialog, const char* title, std::array<const char*, 3> ids,
                                           QRect area, int& field)
{
    auto* group = new QGroupBox(title, &dialog);
    group->setGeometry(area);
    std::array<QRadioButton*, 3> radios{};
    // A group keeps one radio checked whether or not the dialog is on the screen yet.
    auto* exclusive = new QButtonGroup(group);
    // The position of a text is the cover value it stores, so this order must follow DrawerCover:
    // 0 inset, 1 half, 2 full.
    static constexpr std::array<const char*, 3> texts = {"内嵌", "半盖", "全盖"};
    for (int cover = 0; cover < 3; ++cover) {
        auto* radio = new QRadioButton(texts[cover], group);
        radio->setObjectName(ids[cover]);
        // Radios stand 56 pixels apart: cover 2 starts at 8 + 2 * 56 = 120 and ends at 176, inside
        // the 178 pixel group.
        radio->setGeometry(8 + cover * 56, 20, 56, 22);
        exclusive->addButton(radio);
        // The handler keeps a reference to the caller's field, so that field must outlive the
        // dialog; here the fields are members of the object running it.
        QObject::connect(radio, &QRadioButton::clicked, &dialog, [&field, cover] { field = cover; });
        radios[cover] = radio;
    }
    return radios;
}

}  // namespace

platform::ui::ModalResult CDrawerSettingsDlg::DoModal()
{
    QDialog dialog;
    dialog.setObjectName("CDrawerSettingsDlg");
    dialog.setWindowTitle("抽屉设置");
    dialog.setFixedSize(DrawerDialogWidth, DrawerDialogHeight);
    dialog.setFont(QFont("宋体", 10));

    // A new drawer is shown inset on all sides, and gets what it shows.
    if (!editing)
        upperCover = lowerCover = leftCover = rightCover = DrawerInset;
    const auto upper = AddCoverGroup(dialog, "上部", {"1108", "1111", "1110"}, {8, 6, 178, 50}, upperCover);
    const auto lower = AddCoverGroup(dialog, "下部", {"1109", "1112", "1113"}, {194, 6, 178, 50}, lowerCover);
    const auto left = AddCoverGroup(dialog, "左部", {"1114", "1115", "1116"}, {8, 60, 178, 50}, leftCover);
    const auto right = AddCoverGroup(dialog, "右部", {"1117", "1118", "1119"}, {194, 60, 178, 50}, rightCover);
    // Runs after any reset for a new drawer, so the radios show the values now in the fields. A
    // cover outside 0 to 2 leaves its group without a checked radio.
    for (const auto& [radios, cover] : {std::pair{upper, upperCover}, {lower, lowerCover}, {left, leftCover},
                                        {right, rightCover}}) {
        if (cover >= 0 && cover < 3)
            radios[cover]->setChecked(true);
    }

    auto* railGroup = new QGroupBox("导轨", &dialog);
    railGroup->setGeometry(8, 114, 364, 78);
    auto* threeSection = new QRadioButton("三节", railGroup);
    threeSection->setObjectName("1139");
    threeSection->setGeometry(8, 20, 60, 22);
    auto* bottomMount = new QRadioButton("托底", railGroup);
    bottomMount->setObjectName("1140");
    bottomMount->setGeometry(76, 20, 60, 22);
    auto* railList = new QComboBox(railGroup);
    railList->setObjectName("1142");
    railList->setGeometry(8, 46, 348, 24);
    // The two kinds exclude each other through this group, separately from the height radios,
    // which have a group of their own.
    auto* railKinds = new QButtonGroup(railGroup);
    railKinds->addButton(threeSection);
    railKinds->addButton(bottomMount);

    auto* heightLabel = new QLabel("高度设置", &dialog);
    heightLabel->setObjectName("1133");
    heightLabel->setGeometry(12, 202, 70, 22);
    auto* fixed = new QRadioButton("固定", &dialog);
    fixed->setObjectName("1102");
    fixed->setGeometry(86, 202, 60, 22);
    auto* adaptive = new QRadioButton("自适应", &dialog);
    adaptive->setObjectName("1104");
    adaptive->setGeometry(150, 202, 80, 22);
    auto* heightModes = new QButtonGroup(&dialog);
    heightModes->addButton(fixed);
    heightModes->addButton(adaptive);

    auto* countLabel = new QLabel("布置个数", &dialog);
    countLabel->setObjectName("1132");
    countLabel->setGeometry(12, 232, 70, 22);
    auto* countEdit = new QLineEdit(QString::number(count), &dialog);
    countEdit->setObjectName("1101");
    countEdit->setGeometry(86, 230, 60, 24);
    auto* closingBoard = new QCheckBox("自动加封板", &dialog);
    closingBoard->setObjectName("1141");
    closingBoard->setGeometry(160, 232, 100, 22);

    // The hidden edit still holds the count and is still passed to RunCountDialog.
    if (editing) {
        countLabel->hide();
        countEdit->hide();
    } else {
        fixed->setChecked(true);
    }

    // Must come before the list is filled, since RailsOfType and the index search work on the
    // catalogue.
    LoadDrawerRailCatalogue();
    if (railType == 1)
        threeSection->setChecked(true);
    else if (railType == 2)
        bottomMount->setChecked(true);
    FillRailList(*railList, railType, railLength);

    QObject::connect(fixed, &QRadioButton::clicked, &dialog, [this] { heightMode = 0; });
    // When adaptive height is not allowed, heightMode stays as it was and the check mark goes back
    // to the fixed radio. That setChecked emits no clicked signal, so the other handler does not
    // run.
    QObject::connect(adaptive, &QRadioButton::clicked, &dialog, [this, fixed] {
        if (adaptiveAllowed) {
            heightMode = 1;
            return;
        }
        (void)platform::ui::MessageBox("当前抽屉为固定高度。", LibraryCaption);
        fixed->setChecked(true);
    });
    // The list is refilled only when the kind really changes.
    QObject::connect(bottomMount, &QRadioButton::clicked, &dialog, [this, railList] {
        // A click on the radio already checked also arrives here; refilling then would throw away
        // the rail the user picked.
        if (railType != 1)
            return;
        FillRailList(*railList, 2, railLength);
        railType = 2;
    });
    QObject::connect(threeSection, &QRadioButton::clicked, &dialog, [this, railList] {
        if (railType != 2)
            return;
        FillRailList(*railList, 1, railLength);
        railType = 1;
    });

    // Emptied before the run, so afterwards rail holds a value only if the callback below stored
    // one.
    rail.reset();
    return RunCountDialog(dialog, *countEdit, MaxDrawerCount, count, [this, railList] {
        const int selected = railList->currentIndex();
        const std::vector<DrawerRail>& rails = RailsOfType(railType);
        // An empty selection is index -1 and fails this test, leaving rail empty and the
        // catalogue's current rail unchanged.
        if (selected >= 0 && selected < static_cast<int>(rails.size())) {
            rail = rails[static_cast<std::size_t>(selected)];
            DrawerRails().CurrentDrawerRail = *rail;
        }
    });
}

}  // namespace lib3d
