// The settings dialog "参数设置": grid and snapping, wall drawing, and the shop's details, one
// page shown at a time by its caller. The grid values are kept in mm between showings.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace designer {

class TFormSnapSet : public QDialog {
public:
    explicit TFormSnapSet(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;  // "网格设置"
    QWidget* TabSheet2;  // wall drawing
    QWidget* TabSheet3;  // shop details
    QCheckBox* CheckBoxSnapGrid;
    QCheckBox* CheckBoxSnapCenter;
    QCheckBox* CheckBoxSnapEnd;
    QCheckBox* CheckBoxSnapEdge;
    QCheckBox* CheckBoxAlign;
    QLineEdit* EditWallHeight;  // mm, filled by the main window's first showing
    QLineEdit* EditWallThick;
    QRadioButton* RadioButtonSoft;
    QRadioButton* RadioButtonMiddle;
    QRadioButton* RadioButtonInside;
    QRadioButton* RadioButtonOutside;

    int GridSizeMm = 200;     // at least 100
    int GridExtentMm = 20000;  // at least 10000
};

}  // namespace designer
