// The template dialog's room list, template palette and options.
#include "designer/Utemple.h"

#include "designer/FormParts.h"
#include "designer/Upubfuntion.h"

#include "platform/fs/Files.h"
#include "platform/fs/ProgramFolder.h"
#include "platform/text/EncodingGuess.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalForm.h"
#include "protocol/MovieNames.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace designer {

namespace {

// The first line of a plan file (GBK, or UTF-8 when written so).
std::string FirstLine(const std::string& path)
{
    // A file that can't be read gives an empty string, the same result as a file whose first line
    // is empty.
    const auto bytes = platform::fs::ReadFile(path);
    if (!bytes)
        return {};
    const platform::text::Converted utf8 = platform::text::GbkOrUtf8ToUtf8(*bytes);
    // When the conversion fails, the bytes are used as they were read, so the line still reaches
    // the caller.
    std::string text = utf8.ok() ? utf8.text : *bytes;
    // Without a line break find gives npos and the whole text is kept. A Windows line end leaves a
    // carriage return behind, which is taken off next: "abc\r\n" gives "abc".
    text = text.substr(0, text.find('\n'));
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

}  // namespace

// Builds the widgets once; the lists are filled when the dialog is shown. The dialog ends in one
// of two ways besides being cancelled: BitBtn1Click accepts it with TemplateText set, and BitBtn2
// closes it with the Ignore code.
TFormTemple::TFormTemple(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTemple"));
    setWindowTitle(QStringLiteral("房间模版"));

    auto* rooms = Named(new QGroupBox(QStringLiteral("房间列表"), this), "GroupBoxRooms");
    ListViewNodePic = Named(new QTableWidget(0, 1, rooms), "ListViewNodePic");
    ListViewNodePic->setHorizontalHeaderLabels({QStringLiteral("房间")});
    ListViewNodePic->verticalHeader()->hide();
    ListViewNodePic->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewNodePic->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewNodePic->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewNodePic->setShowGrid(true);
    ListViewNodePic->setFixedWidth(150);
    (new QVBoxLayout(rooms))->addWidget(ListViewNodePic);

    auto* templates = Named(new QGroupBox(QStringLiteral("三维模板"), this), "GroupBoxTemples");
    ListViewTemples = Named(new QListWidget(templates), "ListViewTemples");
    ListViewTemples->setViewMode(QListView::IconMode);
    ListViewTemples->setIconSize(QSize(180, 135));
    ListViewTemples->setResizeMode(QListView::Adjust);
    ListViewTemples->setMovement(QListView::Static);
    ListViewTemples->setSortingEnabled(true);
    ListViewTemples->setToolTip(QStringLiteral("双击套用模版生成三维"));
    ListViewTemples->setMinimumSize(420, 330);
    (new QVBoxLayout(templates))->addWidget(ListViewTemples);

    auto* generate = Named(new QGroupBox(QStringLiteral("生成三维方式"), this), "GroupBoxGenerate");
    BitBtn1 = Named(new QPushButton(QStringLiteral("套用模版"), generate), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("按模板中的墙面、顶面、地面设置生成三维效果"));
    BitBtn2 = Named(new QPushButton(QStringLiteral("直接生成"), generate), "BitBtn2");
    BitBtn2->setToolTip(QStringLiteral("按平面图中的参数设置生成三维效果"));
    auto* generateRow = new QVBoxLayout(generate);
    generateRow->addWidget(BitBtn1);
    generateRow->addWidget(BitBtn2);

    auto* display = Named(new QGroupBox(QStringLiteral("三维显示方式"), this), "GroupBoxDisplay");
    CheckBoxQuick = Named(new QCheckBox(QStringLiteral("快速"), display), "CheckBoxQuick");
    CheckBoxQuick->setChecked(true);
    // Hidden but checked, and still read by SceneOptionRecords, so the quick option goes out as
    // set unless code changes it.
    CheckBoxQuick->hide();
    CheckBoxWire = Named(new QCheckBox(QStringLiteral("描边"), display), "CheckBoxWire");
    CheckBoxOneRoom = Named(new QCheckBox(QStringLiteral("单房间"), display), "CheckBoxOneRoom");
    // Disabled and hidden, so its state comes from code: FormShow sets it from the number of
    // rooms.
    CheckBoxOneRoom->setEnabled(false);
    CheckBoxOneRoom->hide();
    CheckBoxLast = Named(new QCheckBox(QStringLiteral("继承材质灯光"), display), "CheckBoxLast");
    CheckBoxLast->setChecked(true);
    auto* displayRow = new QVBoxLayout(display);
    for (QCheckBox* box : {CheckBoxQuick, CheckBoxWire, CheckBoxOneRoom, CheckBoxLast})
        displayRow->addWidget(box);

    auto* light = Named(new QGroupBox(QStringLiteral("环境"), this), "GroupBoxLight");
    RadioButtonDay = Named(new QRadioButton(QStringLiteral("白天"), light), "RadioButtonDay");
    RadioButtonNight = Named(new QRadioButton(QStringLiteral("晚上"), light), "RadioButtonNight");
    // Radio buttons under one parent exclude each other. With one checked from the start, exactly
    // one of the day and night options is true in SceneOptionRecords.
    RadioButtonDay->setChecked(true);
    auto* lightRow = new QVBoxLayout(light);
    lightRow->addWidget(RadioButtonDay);
    lightRow->addWidget(RadioButtonNight);

    auto* side = new QVBoxLayout;
    side->addWidget(generate);
    side->addWidget(display);
    side->addWidget(light);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rooms);
    layout->addWidget(templates, 1);
    layout->addLayout(side);

    connect(ListViewNodePic, &QTableWidget::itemSelectionChanged, this, [this] { ListViewNodePicSelectItem(); });
    connect(ListViewTemples, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // Leaves TemplateText as it was, perhaps from an earlier use, so a caller has to go by the
    // result code to know whether a template was chosen.
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { done(platform::ui::ExecCodeOf(platform::ui::ModalResult::Ignore)); });
    connect(CheckBoxOneRoom, &QCheckBox::clicked, this, [this] { CheckBoxOneRoomClick(); });
}

// The templates are loaded at the first showing that finds Host.FillElementList set, and kept from
// then on. A showing before the host has set it leaves the flag alone, so a later one tries again.
// The rooms are read afresh at each showing.
void TFormTemple::showEvent(QShowEvent* event)
{
    if (!templatesFilled && Host.FillElementList) {
        templatesFilled = true;
        Host.FillElementList(ListViewTemples, platform::fs::GetProgramFolder() + "\\elements\\temples", 0);
    }
    FormShow();
    QDialog::showEvent(event);
}

// Rebuilds the room rows from RoomList, so the caller has to set RoomList before showing the
// dialog.
void TFormTemple::FormShow()
{
    ListViewNodePic->setColumnWidth(0, 120);
    ListViewNodePic->setRowCount(0);
    const std::vector<RoomRow> rows = RoomListRows(RoomList);
    RoomCount = static_cast<int>(rows.size());
    // Filled without selection signals: no room is chosen by filling the list.
    const QSignalBlocker quiet(ListViewNodePic);
    for (const RoomRow& row : rows) {
        const int at = ListViewNodePic->rowCount();
        ListViewNodePic->insertRow(at);
        auto* item = new QTableWidgetItem(QString::fromStdString(row.rname));
        // The row shows the room's name, while its target travels in UserRole;
        // ListViewNodePicSelectItem sends the target. The table owns the item once setItem has
        // taken it.
        item->setData(Qt::UserRole, QString::fromStdString(row.target));
        ListViewNodePic->setItem(at, 0, item);
    }
    // With no room or one there is nothing to choose, so the box is checked and the template
    // button enabled; with three rooms both are off. setChecked doesn't raise clicked, so
    // CheckBoxOneRoomClick doesn't run and the button has to be set here as well.
    CheckBoxOneRoom->setChecked(RoomCount < 2);
    BitBtn1->setEnabled(RoomCount < 2);
}

// Tells the plan which room was picked. With a single room, or after the selection is cleared,
// nothing is sent. The table has one column and single selection, so the first selected item is
// the chosen row.
void TFormTemple::ListViewNodePicSelectItem()
{
    const QList<QTableWidgetItem*> selected = ListViewNodePic->selectedItems();
    if (selected.isEmpty() || RoomCount <= 1)
        return;
    Host.SetVariable(protocol::movie::RoomDataAnswer, selected.front()->data(Qt::UserRole).toString().toStdString());
}

// Turns the selected template into TemplateText and closes the dialog as accepted. With no
// selection, or when the template's file is not there, the dialog stays open and TemplateText is
// unchanged.
void TFormTemple::BitBtn1Click()
{
    const QList<QListWidgetItem*> selected = ListViewTemples->selectedItems();
    if (selected.isEmpty()) {
        platform::ui::MessageBox("请选择一个房间模版!", "提示:", platform::ui::Buttons::Ok,
                                 platform::ui::Icon::Information);
        return;
    }
    // The path is rebuilt from the item's visible text, so that text has to be the file's name
    // without ".qvd", and the folder has to match the one given to FillElementList in showEvent.
    const std::string file = platform::fs::GetProgramFolder() + "\\elements\\temples\\"
                             + selected.front()->text().toStdString() + ".qvd";
    if (!platform::fs::Exists(file))
        return;
    // Set before accept, so that the caller finds it ready when the dialog returns.
    TemplateText = FirstLine(file);
    accept();
}

void TFormTemple::CheckBoxOneRoomClick()
{
    if (CheckBoxOneRoom->isChecked()) {
        // With several rooms, one has to be selected before a single room can be generated. After
        // the message the first visible row is selected, and as signals are not blocked here, this
        // runs ListViewNodePicSelectItem and sends that room to the plan.
        if (RoomCount > 1 && ListViewNodePic->selectedItems().isEmpty()) {
            platform::ui::MessageBox("请选择你要生成三维的房间！", "提示");
            for (int row = 0; row < ListViewNodePic->rowCount(); ++row) {
                if (!ListViewNodePic->isRowHidden(row)) {
                    ListViewNodePic->selectRow(row);
                    break;
                }
            }
        }
        BitBtn1->setEnabled(true);
    } else if (RoomCount > 1) {
        // Unchecking matters with two rooms or more; with fewer, the button stays as FormShow left
        // it.
        BitBtn1->setEnabled(false);
    }
}

std::string TFormTemple::SceneOptionRecords() const
{
    // The values are matched to the fields of SceneOptions by position: wire, quick, day, night,
    // last. They are all bool, so a changed field order would still compile and swap options
    // unnoticed.
    const SceneOptions options{CheckBoxWire->isChecked(), CheckBoxQuick->isChecked(), RadioButtonDay->isChecked(),
                               RadioButtonNight->isChecked(), CheckBoxLast->isChecked()};
    // The namespace is needed: inside the class the bare name finds this method, which hides the
    // free function of the same name.
    return designer::SceneOptionRecords(RoomList, options);
}

}  // namespace designer
