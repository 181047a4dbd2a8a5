// The door and window dialog "门窗参数": sizes, threshold or sill, casing and the distance from
// one end of the wall of one opening. The caller puts the movie's record into WindoorText; on OK
// it holds the answer for the movie.
#pragma once

#include "designer/PlanObjectValues.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace designer {

class TFormWindoor : public QDialog {
public:
    explicit TFormWindoor(QWidget* parent = nullptr);

    std::string WindoorText;  // the record, as the dialog leaves it after OK

    QLineEdit* EditWidth;
    QLineEdit* EditHeight;
    QLineEdit* EditZpos;
    QCheckBox* CheckBoxBT;
    QLabel* LabelBtHeight;
    QLineEdit* EditBtHeight;
    QCheckBox* CheckBoxFrame;
    QLabel* LabelFrameWidth;
    QLineEdit* EditFrameWidth;
    QRadioButton* RadioLeft;
    QRadioButton* RadioRight;
    QLabel* LabelLeft;
    QLineEdit* EditDisLeft;
    QLabel* LabelRight;
    QLineEdit* EditDisRight;
    QPushButton* BitBtn1;

    void CheckBoxBTClick();
    void CheckBoxFrameClick();
    void RadioLeftClick();
    void BitBtn1Click();  // the answer; a distance that is no number keeps the dialog open

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] WindoorValues Values() const;
};

}  // namespace designer
