// The local render settings and the texts they give.
#include "designer/Uformrender.h"

#include "designer/ExceptionDisplay.h"
#include "designer/FormParts.h"
#include "designer/PanelParts.h"

#include "platform/fs/HostPaths.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ReplaceQuestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace designer {

// Turns the dialog's controls into the texts a renderer is started with, and prices a cloud
// render. The constructor builds the controls and connects them; the size and level buttons only
// change values that BitBtn1Click reads later, when it checks the input and writes OptionLine and
// ParamText. SetCloudRender fills the same ParamText from its arguments instead, so RenderMode has
// to be read to know which kind of settings the text holds. A refused OK leaves the earlier texts
// as they were.
int CloudRenderCost(int grade, int width, int height, int renderType)
{
    // The cast comes before the multiplication, so a large picture is multiplied as double and
    // can't overflow int. 2048 x 1536 gives a share of 4, while 640 x 480 is raised to 1.
    const double share = std::max(1.0, static_cast<double>(width) * height / 786432.0);
    // Rounding up comes before the tripling below: grade 5 at 1280 x 1024 gives 5 x 1.67 = 8.33,
    // so 9, and 27 for a panorama; tripling first would give about 25.
    const int cost = static_cast<int>(std::ceil(grade * share));
    return renderType == 2 ? cost * 3 : cost;
}

TFormRender::TFormRender(const std::string& programFolder, QWidget* parent)
    : QDialog(parent), programFolder(programFolder)
{
    setObjectName(QStringLiteral("FormRender"));
    setWindowTitle(QStringLiteral("精细渲染设置"));
    auto* rows = new QVBoxLayout(this);

    auto* output = new QGroupBox(QStringLiteral("输出文件设置"), this);
    auto* outputRows = new QGridLayout(output);
    outputRows->addWidget(new QLabel(QStringLiteral("文件名"), output), 0, 0);
    EditFileName = Named(new QLineEdit(output), "EditFileName");
    EditFileName->setMinimumWidth(260);
    outputRows->addWidget(EditFileName, 0, 1, 1, 3);
    ButtonFile = Named(new QPushButton(QStringLiteral("浏览..."), output), "ButtonFile");
    outputRows->addWidget(ButtonFile, 0, 4);
    outputRows->addWidget(new QLabel(QStringLiteral("图像宽度"), output), 1, 0);
    EditImageWidth = Named(new QLineEdit(QStringLiteral("640"), output), "EditImageWidth");
    outputRows->addWidget(EditImageWidth, 1, 1);
    outputRows->addWidget(new QLabel(QStringLiteral("图像高度"), output), 1, 2);
    EditImageHeight = Named(new QLineEdit(QStringLiteral("480"), output), "EditImageHeight");
    outputRows->addWidget(EditImageHeight, 1, 3);
    Button2 = Named(new QPushButton(QStringLiteral("320x200"), output), "Button2");
    Button3 = Named(new QPushButton(QStringLiteral("640x480"), output), "Button3");
    Button4 = Named(new QPushButton(QStringLiteral("800x600"), output), "Button4");
    Button5 = Named(new QPushButton(QStringLiteral("1024x768"), output), "Button5");
    // Same order as the button list in the loop below, which picks the pair by position.
    const std::array<std::pair<int, int>, 4> presets{{{320, 200}, {640, 480}, {800, 600}, {1024, 768}}};
    int column = 0;
    // `column` is both the index into the presets and the grid column, so it may only be raised
    // after its last use in the body.
    for (QPushButton* button : {Button2, Button3, Button4, Button5}) {
        // A pair, not a structured binding: clang 14 cannot capture bindings in a lambda.
        const std::pair<int, int> size = presets[static_cast<std::size_t>(column)];
        connect(button, &QPushButton::clicked, this, [this, size] { Button2Click(size.first, size.second); });
        outputRows->addWidget(button, 2, column++);
    }
    rows->addWidget(output);

    auto* quality = new QGroupBox(this);
    auto* qualityRows = new QGridLayout(quality);
    qualityRows->addWidget(new QLabel(QStringLiteral("消锯齿"), quality), 0, 0);
    ComboBoxAntialias = Named(new QComboBox(quality), "ComboBoxAntialias");
    ComboBoxAntialias->addItems({QStringLiteral("一般"), QStringLiteral("中级"), QStringLiteral("高级")});
    ComboBoxAntialias->setCurrentIndex(1);
    qualityRows->addWidget(ComboBoxAntialias, 0, 1);
    qualityRows->addWidget(new QLabel(QStringLiteral("亮度调整"), quality), 0, 2);
    ComboBoxInterColor = Named(new QComboBox(quality), "ComboBoxInterColor");
    for (const char* level : {"一级", "二级", "三级", "四级", "五级", "六级", "七级", "八级", "九级", "十级"})
        ComboBoxInterColor->addItem(QString::fromUtf8(level));
    ComboBoxInterColor->setCurrentIndex(2);
    qualityRows->addWidget(ComboBoxInterColor, 0, 3);
    CheckBoxShadow = Named(new QCheckBox(QStringLiteral("柔和阴影"), quality), "CheckBoxShadow");
    CheckBoxAll = Named(new QCheckBox(QStringLiteral("输出全部"), quality), "CheckBoxAll");
    qualityRows->addWidget(CheckBoxShadow, 1, 0, 1, 2);
    qualityRows->addWidget(CheckBoxAll, 1, 2, 1, 2);
    rows->addWidget(quality);

    auto* levels = new QGroupBox(QStringLiteral("渲染级别"), this);
    auto* levelRow = new QHBoxLayout(levels);
    RButtonLevel1 = Named(new QRadioButton(QStringLiteral("快速"), levels), "RButtonLevel1");
    RButtonLevel2 = Named(new QRadioButton(QStringLiteral("中级"), levels), "RButtonLevel2");
    RButtonLevel3 = Named(new QRadioButton(QStringLiteral("高级"), levels), "RButtonLevel3");
    // "中级" shows selected while the values stay those of "快速" until a level is clicked.
    RButtonLevel2->setChecked(true);
    // Counts from 1 because RButtonLevel1Click subtracts one. The lambda copies the value, so each
    // button keeps its own number while the loop goes on.
    int level = 1;
    for (QRadioButton* button : {RButtonLevel1, RButtonLevel2, RButtonLevel3}) {
        connect(button, &QRadioButton::clicked, this, [this, level] { RButtonLevel1Click(level); });
        levelRow->addWidget(button);
        ++level;
    }
    rows->addWidget(levels);

    BitBtn1 = Named(new QPushButton(QStringLiteral("标准渲染"), this), "BitBtn1");
    rows->addWidget(BitBtn1, 0, Qt::AlignRight);

    SaveDialog1.DefaultExt = "bmp";
    SaveDialog1.Filter = "bmp|*.bmp|png|*.png|tga|*.tga";
    new DigitKeyFilter(EditImageWidth, {});
    new DigitKeyFilter(EditImageHeight, {});
    connect(ButtonFile, &QPushButton::clicked, this, [this] { Guarded([this] { ButtonFileClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { BitBtn1Click(); }); });

    // One kind of slash in the path shown: the program folder's own.
    const char slash = programFolder.find('/') != std::string::npos ? '/' : '\\';
    EditFileName->setText(QString::fromStdString(programFolder + slash + "render" + slash + "images" + slash + "render.bmp"));
}

void TFormRender::Button2Click(int width, int height)
{
    EditImageWidth->setText(QString::number(width));
    EditImageHeight->setText(QString::number(height));
}

void TFormRender::ButtonFileClick()
{
    SaveDialog1.InitialDir = programFolder + "\\render\\images";
    // Only the name is chosen here: the render, which writes the file, asks before replacing it.
    if (!SaveDialog1.Execute())
        return;
    EditFileName->setText(QString::fromStdString(SaveDialog1.FileName));
}

void TFormRender::RButtonLevel1Click(int level)
{
    // One row per level, in the order SampleCount, ErrorBound, FilterRadius; the first row equals
    // the members' initial values. They are strings because BitBtn1Click joins them into ParamText
    // unchanged.
    static constexpr std::array<std::array<const char*, 3>, 3> Values{{{"32", "1.8", "5"}, {"64", "1.5", "5"}, {"128", "1", "10"}}};
    // `level` must be 1 to 3: the index isn't checked, and 0 would wrap round to a huge one.
    const auto& values = Values[static_cast<std::size_t>(level - 1)];
    SampleCount = values[0];
    ErrorBound = values[1];
    FilterRadius = values[2];
}

// The checks run from the size to the file name, and the question about replacing a file comes
// last, so it is put only for input that is otherwise accepted. Each early return keeps the dialog
// open.
void TFormRender::BitBtn1Click()
{
    const std::string width = EditImageWidth->text().toStdString();
    const std::string height = EditImageHeight->text().toStdString();
    // The parsed numbers serve this test alone; the option line below takes the typed texts.
    if (platform::text::ParseInt(width) == 0 || platform::text::ParseInt(height) == 0) {
        platform::ui::ShowMessage("图像尺寸不能为0。");
        return;
    }
    const std::string file = EditFileName->text().toStdString();
    if (file.empty()) {
        platform::ui::ShowMessage("请输入图像文件名。");
        EditFileName->setFocus();
        return;
    }
    // "'" would end the quoted output option early and "&" the library's parameter text.
    if (file.find_first_of("'&") != std::string::npos) {
        platform::ui::ShowMessage("图像文件名不能包含'或&字符。");
        EditFileName->setFocus();
        return;
    }
    if (!platform::ui::MayReplace({{file}, {}}, "操作提示："))
        return;

    static constexpr std::array<const char*, 3> Antialias{" +A0.3", " +A0.1", " +A0.0"};
    static constexpr std::array<const char*, 3> Formats{" +FS", " +FN", " +FC"};
    // A combo box without a selection reports -1, which the clamp turns into the first entry.
    const int antialias = std::clamp(ComboBoxAntialias->currentIndex(), 0, 2);
    // FilterIndex is used as counting from 1: png, second in the dialog's filter, becomes 1 and
    // picks " +FN". Formats must therefore keep the order of SaveDialog1.Filter.
    const int format = std::clamp(SaveDialog1.FilterIndex, 1, 3) - 1;
    // The table entries bring their own leading blank. The starting values with the first filter
    // give "+W640 +H480 +A0.1 +FS +O'...render.bmp'".
    OptionLine = "+W" + width + " +H" + height + Antialias[static_cast<std::size_t>(antialias)] +
                 Formats[static_cast<std::size_t>(format)] + " +O'" + file + "'";
    // InterColor is the list position plus one, so the preset third entry gives 3. With untouched
    // controls the text starts
    // "SoftShadow=0&RenderAll=0&Radiosity=1&Gamma=1.0&InterColor=3&Bleed=0.7&Count=32".
    ParamText = std::string(CheckBoxShadow->isChecked() ? "SoftShadow=1" : "SoftShadow=0") +
                (CheckBoxAll->isChecked() ? "&RenderAll=1" : "&RenderAll=0") + "&Radiosity=1&Gamma=" + Gamma +
                "&InterColor=" + platform::text::FormatInt(ComboBoxInterColor->currentIndex() + 1) + "&Bleed=" + Bleed +
                "&Count=" + SampleCount + "&Error=" + ErrorBound + "&Near=" + FilterRadius + "&RadioData=1";
    // Needed because an earlier SetCloudRender leaves the mode at 1.
    RenderMode = 0;
    accept();
}

// Neither shows nor closes the dialog. OptionLine keeps whatever a local render left there, so it
// has no meaning in mode 1; "输出全部" is the one control that counts here.
void TFormRender::SetCloudRender(int width, int height, int renderType, int grade, std::string_view lightness)
{
    using platform::text::FormatInt;
    RenderMode = 1;
    ParamText = "ImageWidth=" + FormatInt(width) + "&ImageHeight=" + FormatInt(height) + "&RenderType="
                + FormatInt(renderType) + "&RenderGrade=" + FormatInt(grade) + "&LightNess=" + std::string(lightness);
    CloudExportOptions = std::string("CopyMat=1") + (CheckBoxAll->isChecked() ? "&RenderAll=1" : "&RenderAll=0");
    CloudCost = CloudRenderCost(grade, width, height, renderType);
}

// Reads the file name from the edit at the time of the call, not from OptionLine, so the edit must
// still hold the name that was confirmed.
std::string TFormRender::RenderStartedHelp(bool started) const
{
    if (!started)
        return "渲染没有开始。";
    return "已启动渲染程序，渲染图保存在 " + platform::fs::DisplayPath(EditFileName->text().toStdString());
}

}  // namespace designer
