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

// Leaves one page of the shared dialog reachable, so that one form serves several commands:
// MenuSnapClick passes TabSheet1, MenuItem40Click TabSheet2. It has to run before each showing,
// because the tabs keep the visibility the previous command gave them.
void ShowOnlyTab(TFormSnapSet& dialog, QWidget* shown)
{
    for (QWidget* tab : {dialog.TabSheet1, dialog.TabSheet2, dialog.TabSheet3})
        dialog.PageControl1->setTabVisible(dialog.PageControl1->indexOf(tab), tab == shown);
    // Making a tab visible does not select it, so the page is made current as well.
    dialog.PageControl1->setCurrentWidget(shown);
}

}  // namespace

void TFormMain::SetPrinterVariables()
{
    const std::unique_ptr<QPrinter> printer = CurrentPrinter();
    // Device pixels over dots per inch give inches, which the factor then scales: 4800 pixels at
    // 600 dpi are 8 inches and give 203.04.
    const double width = printer->width() * 25.38 / printer->logicalDpiX();
    SetMovieVariable(protocol::movie::PrinterWidth, platform::text::FormatGeneral(width));
    SetMovieVariable(protocol::movie::Orientation, printer->pageLayout().orientation() == QPageLayout::Landscape ? "1" : "0");
}

void TFormMain::N15Click()
{
    // Width and orientation go to the movie before FilePrint, so that they are in place when the
    // print command arrives.
    SetPrinterVariables();
    SetMovieVariable(protocol::movie::FilePrint, "1");
}

void TFormMain::N17Click()
{
    close();
}

void TFormMain::MnArrawClick()
{
    SetMovieVariable(protocol::movie::Arrow, "1");
}

void TFormMain::TMFreezeObjClick()
{
    SetMovieVariable(protocol::movie::Freeze, "1");
}

void TFormMain::ListViewBuildingsEnter()
{
    SetMovieVariable(protocol::movie::Cancel, "1");
}

void TFormMain::RMenuItemRemapClick()
{
    SetMovieVariable(protocol::movie::ReloadHxImage, "1");
}

void TFormMain::RMenuItemPropClick()
{
    SetMovieVariable(protocol::movie::ObjectProperties, "1");
}

void TFormMain::MenuGridShowClick()
{
    // The tick is flipped first and then read back, so the menu and the movie are given the same
    // state.
    MenuGridShow->setChecked(!MenuGridShow->isChecked());
    SetMovieVariable(protocol::movie::ShowGrid, Flag(MenuGridShow->isChecked()));
}

void TFormMain::MenuSnapClick()
{
    TFormSnapSet& dialog = *FormSnapSet;
    // The modal result is ignored below: whatever way the dialog closes, the values it then holds
    // are compared and sent.
    ShowOnlyTab(dialog, dialog.TabSheet1);
    (void)platform::ui::ShowModal(dialog);
    const int gridSize = StrToInt(GetMovieVariable(protocol::movie::GridSize));
    const int gridExtent = StrToInt(GetMovieVariable(protocol::movie::GridExtent));
    constexpr auto mmPerUnit = static_cast<int>(protocol::kMmPerPlanUnit);
    // The movie counts in plan units and the dialog in millimetres, so the movie's numbers are
    // multiplied before comparing. Were a unit 20 mm, a GridSize of 25 would match 500 mm and
    // nothing would be redrawn for it.
    if (gridSize * mmPerUnit != dialog.GridSizeMm || gridExtent * mmPerUnit != dialog.GridExtentMm) {
        SetMovieVariable(protocol::movie::GridSize, platform::text::FormatInt(dialog.GridSizeMm / mmPerUnit));
        SetMovieVariable(protocol::movie::GridExtent, platform::text::FormatInt(dialog.GridExtentMm / mmPerUnit));
        // Sent after both sizes, so that the redraw finds the new pair, and left out when neither
        // size changed.
        SetMovieVariable(protocol::movie::RedrawGrid, "1");
    }
    // Unlike the grid sizes, the five snap switches are sent each time, changed or not.
    SetMovieVariable(protocol::movie::SnapGrid, Flag(dialog.CheckBoxSnapGrid->isChecked()));
    SetMovieVariable(protocol::movie::SnapCentre, Flag(dialog.CheckBoxSnapCenter->isChecked()));
    SetMovieVariable(protocol::movie::SnapEnd, Flag(dialog.CheckBoxSnapEnd->isChecked()));
    SetMovieVariable(protocol::movie::SnapEdge, Flag(dialog.CheckBoxSnapEdge->isChecked()));
    SetMovieVariable(protocol::movie::SnapObjects, Flag(dialog.CheckBoxAlign->isChecked()));
}

void TFormMain::RMenuItemFontClick()
{
    const std::string name = GetMovieVariable(protocol::movie::FontName);
    const std::string size = GetMovieVariable(protocol::movie::FontSize);
    const std::string colour = GetMovieVariable(protocol::movie::FontColour);
    const std::string italic = GetMovieVariable(protocol::movie::FontItalic);
    platform::ui::FontDialog dialog;
    // An empty answer from the movie leaves the dialog's own default for that property; the same
    // holds for size and colour.
    if (!name.empty())
        dialog.Font.name = name;
    if (!size.empty())
        dialog.Font.size = StrToInt(size);
    // The movie's number is read as a COLORREF, with red in the lowest byte: 255 opens the dialog
    // on pure red.
    if (!colour.empty())
        dialog.Font.color = platform::ui::Rgb::FromColorRef(static_cast<std::uint32_t>(StrToInt(colour)));
    // Bold, underline and strikeout are not asked of the movie, so they start at the dialog's
    // defaults, yet the command below sends all of them.
    dialog.Font.italic = italic == "1";
    if (!dialog.Execute())
        return;
    const platform::ui::FontSpec& font = dialog.Font;
    SetMovieVariable(protocol::movie::Font, FontCommandText(font.name, font.size, font.color.ToColorRef(), font.bold,
                                                     font.italic, font.underline, font.strikeOut));
}

void TFormMain::RMenuItemColorClick()
{
    int current = 0;
    // Text that is not a number counts as colour 0, so the dialog opens all the same.
    if (!TryStrToInt(GetMovieVariable(protocol::movie::CurrentColour), current))
        current = 0;
    platform::ui::ColorDialog dialog;
    dialog.Color = platform::ui::Rgb::FromColorRef(DialogColourOf(static_cast<std::uint32_t>(current)));
    if (dialog.Execute())
        SetMovieVariable(protocol::movie::SetColour, MovieColourText(dialog.Color.ToColorRef()));
}

void TFormMain::MNplineClick()
{
    SetMovieVariable(protocol::movie::Cancel, "1");
    SetMovieVariable(protocol::movie::NullZoom, "1");
    SetMovieVariable(protocol::movie::ThickValue, "2");
    SetMovieVariable(protocol::movie::LengthValueDrawing, "2");
    SetMovieVariable(protocol::movie::LineType, "L");
    SetMovieVariable(protocol::movie::SplineType, "0");
    SetMovieVariable(protocol::movie::OptionNow, "多义线");
    SetMovieVariable(protocol::movie::ColourNow, "0");
    SetMovieVariable(protocol::movie::ShowHelp, "在绘图区依次点取控制点绘制线形,按a键画弧,按L键画直线");
    // Timer2Timer stops the timer on its first tick. The check leaves a running wait alone, since
    // starting an active QTimer would begin its interval again.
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
    // The destructor resets the drawing tools on each way out: a cancelled dialog, a normal end,
    // or an exception such as the one thrown below.
    struct Release {
        TFormMain* form;
        ~Release() { form->ResetDrawTools(); }
    } release{this};
    if (platform::ui::ShowModal(dialog) != platform::ui::ModalResult::Ok)
        return;
    // The wall line's side becomes 0 for middle, -1 for inside and 1 for outside. With no button
    // checked the movie keeps its present value.
    if (dialog.RadioButtonMiddle->isChecked())
        SetMovieVariable(protocol::movie::DrawWallType, "0");
    else if (dialog.RadioButtonInside->isChecked())
        SetMovieVariable(protocol::movie::DrawWallType, "-1");
    else if (dialog.RadioButtonOutside->isChecked())
        SetMovieVariable(protocol::movie::DrawWallType, "1");
    const std::string height = dialog.EditWallHeight->text().toStdString();
    const std::string thick = dialog.EditWallThick->text().toStdString();
    PlanSide.DefaultWallHeight = StrToInt(height);
    PlanSide.DefaultWallThick = StrToInt(thick);
    // The height goes to the movie at once. The thickness is kept in PlanSide and reaches the
    // movie as ThickValue when DrawToolClick starts a wall or arc.
    SetMovieVariable(protocol::movie::WallHeight, height);
    SetListKeyValue("WallHeight", height, IniSettings);
    SetListKeyValue("WallThick", thick, IniSettings);
    SetListKeyValue("SoftDevice", dialog.RadioButtonSoft->isChecked() ? "1" : "0", IniSettings);
    // The whole settings list is written after its entries changed in memory, so a failed write
    // still leaves the new values in force for this session.
    if (!WriteTextLines(AppDir + "\\quva3d.ini", IniSettings))
        throw std::runtime_error("quva3d.ini无法写入。");
}

}  // namespace designer
