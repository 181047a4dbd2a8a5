// The cabinet parameter panel.
#include "designer/CabinetParamPanel.h"

#include "designer/UpubfuntionKeys.h"

#include "protocol/HostProtocol.h"
#include "protocol/NestedRecord.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace designer {

namespace {

// The group's parameter text travels nested.
std::string GroupData(std::string_view report)
{
    return protocol::UnnestRecord(GetKeyValue("GroupData", report));
}

// Clears only the editable flag, so symbol, name and range can still be selected; the value column
// is made without this helper and stays open to typing.
QTableWidgetItem* FixedItem(const std::string& text)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

// Builds the size rows first, then a lookup of range texts by symbol, then one row per variable
// that picks up its range from that lookup. Both the size rows and the variables' command depend
// on whether the group is a body.
std::vector<CabinetParamRow> CabinetParamRows(std::string_view report)
{
    std::vector<CabinetParamRow> found;
    const std::string group = GroupData(report);
    const bool body = GetKeyValue("GoodsType", group) == "柜体";
    // A size of "1200,600,2400" gives W 1200, D 600 and H 2400. A shorter list gives fewer rows,
    // and these rows carry no range.
    if (!body) {
        const StringList size = SplitText(GetKeyValue("size", group), ",");
        const char* const names[][2] = {{"W", "宽度"}, {"D", "深度"}, {"H", "高度"}};
        for (std::size_t i = 0; i < std::size(names) && i < size.size(); ++i)
            found.push_back({names[i][0], names[i][1], size[i], protocol::CommandSetGroupValue, ""});
    }
    // Filled before the variables are read, since each looks its range up here. A symbol bounded
    // twice keeps the later range.
    std::map<std::string, std::string> bounds;
    for (const std::string& bound : SplitText(GetKeyValue("Bounds", report), ";")) {
        const StringList fields = SplitText(bound, ",");
        if (fields.size() < 2 || fields[0].empty())
            continue;
        // A bound that is not given is left open ("W,1200," splits into two).
        const std::string& low = fields[1];
        const std::string high = fields.size() > 2 ? fields[2] : std::string();
        // High is tested first: low 300 with no high gives "≥ 300", no low with high 1200 gives "≤
        // 1200", and both give "300 ~ 1200".
        bounds[fields[0]] = high.empty() ? "≥ " + low : low.empty() ? "≤ " + high : low + " ~ " + high;
    }
    // "NickName,Name,Value,Selects,Type,Exp" per variable.
    const int variableCommand = body ? protocol::CommandSetGroupValue : protocol::CommandCompositionValue;
    for (const std::string& variable : SplitText(GetKeyValue("Params", report), ";")) {
        const StringList fields = SplitText(variable, ",");
        // Symbol, name and value are required and the symbol must not be empty; fields after the
        // third are not used.
        if (fields.size() < 3 || fields[0].empty())
            continue;
        const auto bound = bounds.find(fields[0]);
        found.push_back({fields[0], fields[1], fields[2], variableCommand,
                         bound == bounds.end() ? std::string() : bound->second});
    }
    return found;
}

std::string CabinetParamCommandText(std::string_view nodeId, const CabinetParamRow& row, std::string_view value)
{
    return "NodeID=" + std::string(nodeId) + "&Param=" + row.symbol + "," + std::string(value);
}

CabinetParamPanel::CabinetParamPanel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CabinetParamPanel"));
    setWindowTitle(QStringLiteral("柜体参数"));
    auto* layout = new QVBoxLayout(this);
    // Sized by its content and not by hand, like the program's other dialogs: a resizable one
    // gets the window manager's resize handle along its foot.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    LabelGroup = new QLabel(this);
    LabelGroup->setObjectName(QStringLiteral("LabelGroup"));
    GridParams = new QTableWidget(0, 4, this);
    GridParams->setObjectName(QStringLiteral("GridParams"));
    GridParams->setHorizontalHeaderLabels(
        {QStringLiteral("符号"), QStringLiteral("名称"), QStringLiteral("数值"), QStringLiteral("范围")});
    GridParams->verticalHeader()->hide();
    // The value column keeps a width to type in, whatever the values shown.
    GridParams->horizontalHeader()->setMinimumSectionSize(48);
    GridParams->horizontalHeader()->setStretchLastSection(true);
    GridParams->setMinimumSize(400, 260);
    layout->addWidget(LabelGroup);
    layout->addWidget(GridParams);
    auto* buttons = new QDialogButtonBox(this);
    ButtonOk = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ButtonApply = buttons->addButton(QStringLiteral("应用"), QDialogButtonBox::ApplyRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    layout->addWidget(buttons);
    // Nothing is sent from here directly: ending the edit changes the cell, and that change leads
    // to ValueChanged.
    connect(ButtonApply, &QPushButton::clicked, this, [this] { CommitEdit(); });
    // The edit has to end before the panel closes, or the typed value would not reach the cell.
    // The command itself goes out from a zero timer after accept(), which hides the panel but
    // leaves it alive unless it is set to delete on close.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        CommitEdit();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // itemChanged also fires when code sets an item, which is why ShowReport blocks the table's
    // signals while it fills the cells.
    connect(GridParams, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { ValueChanged(item); });
}

// Acts only when the focus is in a child of the table; if it has already moved to a button, the
// editor has written its text by itself.
void CabinetParamPanel::CommitEdit()
{
    // A cell's editor that loses the focus writes what was typed into the cell.
    if (QWidget* editor = QApplication::focusWidget(); editor && GridParams->isAncestorOf(editor))
        editor->clearFocus();
}

// Table row i must always show rows[i], because ValueChanged finds the symbol, old value and
// command by row number. Both are therefore replaced together here.
void CabinetParamPanel::ShowReport(std::string_view report)
{
    nodeId = GetKeyValue("NodeID", report);
    rows = CabinetParamRows(report);
    const std::string group = GroupData(report);
    LabelGroup->setText(QString::fromStdString(GetKeyValue("GoodsType", group) + "  " +
                                               GetKeyValue("objectname", group)));
    // Without this, filling a value cell would call ValueChanged, and a reported value with blanks
    // around it would differ from its trimmed text and be sent back as an edit.
    const QSignalBlocker blocker(GridParams);
    GridParams->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        GridParams->setItem(row, 0, FixedItem(rows[i].symbol));
        GridParams->setItem(row, 1, FixedItem(rows[i].name));
        GridParams->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(rows[i].value)));
        GridParams->setItem(row, 3, FixedItem(rows[i].bounds));
    }
    GridParams->resizeColumnsToContents();
    // Widened only after the fit to contents, which would otherwise undo the minimum of 80.
    GridParams->setColumnWidth(2, std::max(GridParams->columnWidth(2), 80));
    show();
    raise();
}

void CabinetParamPanel::ValueChanged(QTableWidgetItem* item)
{
    const auto index = static_cast<std::size_t>(item->row());
    // Only the value column sends. A row of -1 turns into a huge index in the unsigned cast and is
    // turned away by the same range test.
    if (item->column() != 2 || index >= rows.size() || !Send)
        return;
    const std::string value = Trim(item->text().toStdString());
    // Compared as text, so "600.0" in place of "600" counts as a change. The kept row is not
    // updated on sending; it holds the reported value until the next report.
    if (value == rows[index].value)
        return;
    // Command and text are settled now, because a report arriving before the timer runs would
    // replace rows and nodeId.
    const int command = rows[index].command;
    const std::string text = CabinetParamCommandText(nodeId, rows[index], value);
    // The library's answer refills this table: not while the table is still in its own signal.
    QTimer::singleShot(0, this, [this, command, text] {
        // Tested again because Send may have been cleared since the timer was started. The timer
        // is bound to the panel and is dropped if the panel is destroyed first.
        if (Send)
            Send(command, text);
    });
}

}  // namespace designer
