// The parameters of the cabinet group that the 3D library reports ("command=RefGroup", after
// "柜体参数..."): one row per value with its symbol, name and value. A changed value goes back
// to the library as one command; the library keeps it within its bounds or refuses it, and its
// next report refills the panel.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace designer {

// One value of the panel and the library command that changes it.
struct CabinetParamRow {
    std::string symbol;
    std::string name;
    std::string value;
    int command = 0;
    std::string bounds;  // "min ~ max" from the report's "Bounds", "" when the value has none

    friend bool operator==(const CabinetParamRow&, const CabinetParamRow&) = default;
};

// The rows of a report. A cabinet body ("柜体" in "GroupData") shows its composition's variables
// ("Params"), which it changes itself; another group shows its width, depth and height first,
// which it changes itself, then its composition's variables, which the composition changes.
// The variables take their bounds from "Bounds" ("NickName,Min,Max" joined by ";").
[[nodiscard]] std::vector<CabinetParamRow> CabinetParamRows(std::string_view report);

// "NodeID=<node>&Param=<symbol>,<value>": the text of the row's command.
[[nodiscard]] std::string CabinetParamCommandText(std::string_view nodeId, const CabinetParamRow& row,
                                                  std::string_view value);

class CabinetParamPanel : public QDialog {
public:
    explicit CabinetParamPanel(QWidget* parent = nullptr);

    QLabel* LabelGroup;
    QTableWidget* GridParams;
    QPushButton* ButtonApply;  // "应用": the value being typed is sent
    QPushButton* ButtonOk;     // "确定": the same, and the panel closes

    // The report's rows in place of those shown, and the panel shown.
    void ShowReport(std::string_view report);
    // What a changed value sends (command, text), after the edit has ended.
    std::function<void(int command, const std::string& text)> Send;

private:
    void ValueChanged(QTableWidgetItem* item);
    // Ends the edit of the value cell being typed in, which sends it.
    void CommitEdit();

    std::string nodeId;
    std::vector<CabinetParamRow> rows;
};

}  // namespace designer
