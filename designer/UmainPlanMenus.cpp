// Plan menu commands that set the movie's variables with some logic of their own: printing, grid
// and snapping, font and colour of the selected object and the line tool (the floor-plan picture
// import is in UmainPictures).
#include "designer/Umain.h"
#include "designer/TextParts.h"

#include "designer/PlanCommandRules.h"
#include "designer/Usnapset.h"

#include "platform/text/Numbers.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ModalForm.h"
#include "protocol/Units.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <stdexcept>

namespace designer {

namespace {

void ShowOnlyTab(TFormSnapSet& dialog, QWidget* shown)
{
    for (QWidget* tab : {dialog.TabSheet1, dialog.TabSheet2, dialog.TabSheet3})
        dialog.PageControl1->setTabVisible(dialog.PageControl1->indexOf(tab), tab == shown);
    dialog.PageControl1->setCurrentWidget(shown);
}

}  // namespace

void TFormMain::SetPrinterVariables()
{
    const std::unique_ptr<QPrinter> printer = CurrentPrinter();
    const double width = printer->width() * 25.38 / printer->logicalDpiX();
    SetMovieVariable(names::PrinterWidth, platform::text::FormatGeneral(width));
    SetMovieVariable(names::Orientation, printer->pageLayout().orientation() == QPageLayout::Landscape ? "1" : "0");
}

void TFormMain::N15Click()
{
    SetPrinterVariables();
    SetMovieVariable(names::FilePrint, "1");
}

void TFormMain::N17Click()
{
    close();
}

void TFormMain::MnArrawClick()
{
    SetMovieVariable(names::Arrow, "1");
}

void TFormMain::TMFreezeObjClick()
{
    SetMovieVariable(names::Freeze, "1");
}

void TFormMain::ListViewBuildingsEnter()
{
    SetMovieVariable(names::Cancel, "1");
}

void TFormMain::RMenuItemRemapClick()
{
    SetMovieVariable(names::ReloadHxImage, "1");
}

void TFormMain::RMenuItemPropClick()
{
    SetMovieVariable(names::ObjectProperties, "1");
}

void TFormMain::MenuGridShowClick()
{
    MenuGridShow->setChecked(!MenuGridShow->isChecked());
    SetMovieVariable(names::ShowGrid, Flag(MenuGridShow->isChecked()));
}

void TFormMain::MenuSnapClick()
{
    TFormSnapSet& dialog = *FormSnapSet;
    ShowOnlyTab(dialog, dialog.TabSheet1);
    (void)platform::ui::ShowModal(dialog);
    const int gridSize = StrToInt(GetMovieVariable(names::GridSize));
    const int gridExtent = StrToInt(GetMovieVariable(names::GridExtent));
    constexpr auto mmPerUnit = static_cast<int>(protocol::kMmPerPlanUnit);
    if (gridSize * mmPerUnit != dialog.GridSizeMm || gridExtent * mmPerUnit != dialog.GridExtentMm) {
        SetMovieVariable(names::GridSize, platform::text::FormatInt(dialog.GridSizeMm / mmPerUnit));
        SetMovieVariable(names::GridExtent, platform::text::FormatInt(dialog.GridExtentMm / mmPerUnit));
        SetMovieVariable(names::RedrawGrid, "1");
    }
    SetMovieVariable(names::SnapGrid, Flag(dialog.CheckBoxSnapGrid->isChecked()));
    SetMovieVariable(names::SnapCentre, Flag(dialog.CheckBoxSnapCenter->isChecked()));
    SetMovieVariable(names::SnapEnd, Flag(dialog.CheckBoxSnapEnd->isChecked()));
    SetMovieVariable(names::SnapEdge, Flag(dialog.CheckBoxSnapEdge->isChecked()));
    SetMovieVariable(names::SnapObjects, Flag(dialog.CheckBoxAlign->isChecked()));
}

void TFormMain::RMenuItemFontClick()
{
    const std::string name = GetMovieVariable(names::FontName);
    const std::string size = GetMovieVariable(names::FontSize);
    const std::string colour = GetMovieVariable(names::FontColour);
    const std::string italic = GetMovieVariable(names::FontItalic);
    platform::ui::FontDialog dialog;
    if (!name.empty())
        dialog.Font.name = name;
    if (!size.empty())
        dialog.Font.size = StrToInt(size);
    if (!colour.empty())
        dialog.Font.color = platform::ui::Rgb::FromColorRef(static_cast<std::uint32_t>(StrToInt(colour)));
    dialog.Font.italic = italic == "1";
    if (!dialog.Execute())
        return;
    const platform::ui::FontSpec& font = dialog.Font;
    SetMovieVariable(names::Font, FontCommandText(font.name, font.size, font.color.ToColorRef(), font.bold,
                                                     font.italic, font.underline, font.strikeOut));
}

void TFormMain::RMenuItemColorClick()
{
    int current = 0;
    if (!TryStrToInt(GetMovieVariable(names::CurrentColour), current))
        current = 0;
    platform::ui::ColorDialog dialog;
    dialog.Color = platform::ui::Rgb::FromColorRef(DialogColourOf(static_cast<std::uint32_t>(current)));
    if (dialog.Execute())
        SetMovieVariable(names::SetColour, MovieColourText(dialog.Color.ToColorRef()));
}

void TFormMain::MNplineClick()
{
    SetMovieVariable(names::Cancel, "1");
    SetMovieVariable(names::NullZoom, "1");
    SetMovieVariable(names::ThickValue, "2");
    SetMovieVariable(names::LengthValueDrawing, "2");
    SetMovieVariable(names::LineType, "L");
    SetMovieVariable(names::SplineType, "0");
    SetMovieVariable(names::OptionNow, "多义线");
    SetMovieVariable(names::ColourNow, "0");
    SetMovieVariable(names::ShowHelp, "在绘图区依次点取控制点绘制线形,按a键画弧,按L键画直线");
    if (!Timer2->isActive())
        Timer2->start();
}

void TFormMain::MenuItem40Click()
{
    TFormSnapSet& dialog = *FormSnapSet;
    ShowOnlyTab(dialog, dialog.TabSheet2);
    dialog.EditWallHeight->setText(QString::number(PlanSide.DefaultWallHeight));
    dialog.EditWallThick->setText(QString::number(PlanSide.DefaultWallThick));
    dialog.RadioButtonSoft->setChecked(Trim(GetListKeyValue("SoftDevice", IniSettings)) == "1");
    struct Release {
        TFormMain* form;
        ~Release() { form->ResetDrawTools(); }
    } release{this};
    if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
        return;
    if (dialog.RadioButtonMiddle->isChecked())
        SetMovieVariable(names::DrawWallType, "0");
    else if (dialog.RadioButtonInside->isChecked())
        SetMovieVariable(names::DrawWallType, "-1");
    else if (dialog.RadioButtonOutside->isChecked())
        SetMovieVariable(names::DrawWallType, "1");
    const std::string height = dialog.EditWallHeight->text().toStdString();
    const std::string thick = dialog.EditWallThick->text().toStdString();
    PlanSide.DefaultWallHeight = StrToInt(height);
    PlanSide.DefaultWallThick = StrToInt(thick);
    SetMovieVariable(names::WallHeight, height);
    SetListKeyValue("WallHeight", height, IniSettings);
    SetListKeyValue("WallThick", thick, IniSettings);
    SetListKeyValue("SoftDevice", dialog.RadioButtonSoft->isChecked() ? "1" : "0", IniSettings);
    if (!WriteTextLines(AppDir + "\\quva3d.ini", IniSettings))
        throw std::runtime_error("quva3d.ini无法写入。");
}

}  // namespace designer
