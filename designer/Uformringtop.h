// The ring-ceiling dialog "环绕吊顶参数": thickness and width of a ceiling ring around the room,
// its light trough, spot lights and crown line. Created at start and kept; on OK RingText holds
// the parameter text.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace designer {

class TFormRingTop : public QDialog {
    Q_OBJECT

public:
    explicit TFormRingTop(QWidget* parent = nullptr);

    std::string RingText;

    QLineEdit* EditRingThick;  // mm
    QLineEdit* EditRingDepth;  // mm
    QCheckBox* CheckBoxCao;
    QCheckBox* CheckBoxTopLight;
    QLineEdit* EditLightDis;  // mm
    QCheckBox* CheckBoxTopline;
    QPushButton* Button1;  // "确定"

    void Button1Click();
};

}  // namespace designer
