// The local render settings "精细渲染设置": picture size, anti-aliasing, brightness, soft shadows,
// the render level and the output file. On OK it holds the render parameter text that the 3D
// library reads and the ray tracer's option line.
#pragma once

#include "platform/ui/CommonDialogs.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace designer {

class TFormRender : public QDialog {
public:
    // Runs FormCreate on the program folder.
    explicit TFormRender(const std::string& programFolder, QWidget* parent = nullptr);

    std::string OptionLine;  // empty until OK
    std::string ParamText;   // empty until OK

    // The radiosity values without controls; the level buttons set the first three.
    std::string SampleCount = "32";
    std::string ErrorBound = "1.8";
    std::string FilterRadius = "5";
    std::string Gamma = "1.0";
    std::string Bleed = "0.7";

    QLineEdit* EditFileName;
    QPushButton* ButtonFile;
    QLineEdit* EditImageWidth;
    QLineEdit* EditImageHeight;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QComboBox* ComboBoxAntialias;
    QComboBox* ComboBoxInterColor;
    QCheckBox* CheckBoxShadow;
    QCheckBox* CheckBoxAll;
    QRadioButton* RButtonLevel1;
    QRadioButton* RButtonLevel2;
    QRadioButton* RButtonLevel3;
    QPushButton* BitBtn1;
    platform::ui::SaveDialog SaveDialog1;

    // Handlers.
    void Button2Click(int width, int height);
    void ButtonFileClick();
    void RButtonLevel1Click(int level);
    void BitBtn1Click();

private:
    std::string programFolder;
};

}  // namespace designer
