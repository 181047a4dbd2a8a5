// The local render settings "精细渲染设置": picture size, anti-aliasing, brightness, soft shadows,
// the render level and the output file. On OK it holds the render mode, the render parameter
// text that the 3D library reads and the ray tracer's option line; a cloud render's settings
// have no control of their own and are set by SetCloudRender.
#pragma once

#include "platform/ui/CommonDialogs.h"

#include <QDialog>

#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace designer {

// A cloud render's cost in coins: the grade times the picture's share of 1024 x 768 pixels (at
// least 1), up to the next whole number; three times that for a panorama (renderType 2).
[[nodiscard]] int CloudRenderCost(int grade, int width, int height, int renderType);

class TFormRender : public QDialog {
public:
    // Runs FormCreate on the program folder.
    explicit TFormRender(const std::string& programFolder, QWidget* parent = nullptr);

    std::string OptionLine;  // empty until OK
    std::string ParamText;   // empty until OK; the cloud settings in mode 1
    int RenderMode = 0;      // 0 a local render ("标准渲染"), 1 a cloud render ("云渲高清")
    // Cloud mode: the scene export options ("CopyMat=1&RenderAll=" by "输出全部") and the cost.
    std::string CloudExportOptions;
    int CloudCost = 0;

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
    // The cloud render's settings: mode 1, ParamText "ImageWidth=..&ImageHeight=..&RenderType=..
    // &RenderGrade=..&LightNess=..", the export options and the cost.
    void SetCloudRender(int width, int height, int renderType, int grade, std::string_view lightness);
    // The help line once the library's part of a local render is over (its progress texts end
    // with "载入渲染数据..."): the ray tracer started on the picture file, or no render.
    [[nodiscard]] std::string RenderStartedHelp(bool started) const;

private:
    std::string programFolder;
};

}  // namespace designer
