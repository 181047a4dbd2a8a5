// The room, wall and floor parameter dialog, created per use: its caller may hide tabs; it
// edits the object's property record.
#pragma once

#include <QDialog>

#include <string>

class QTabWidget;

namespace designer {

class TFormRoomPara : public QDialog {
public:
    explicit TFormRoomPara(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheetFloor;
    QWidget* TabSheetTop;
    QWidget* TabSheetWall1;
    QWidget* TabSheetWall;
    // The program's object property record, handed in and read back after OK.
    std::string ObjectPropertyText;
};

}  // namespace designer
