// The movie's variables and the fit of its stage into the control.
#include "designer/Umain.h"
#include "designer/TextParts.h"

#include "designer/ExceptionDisplay.h"
#include "designer/Ushowhint.h"

#include <QEvent>
#include <QListWidget>

namespace designer {

void TFormMain::SetMovieVariable(std::string_view name, std::string_view value)
{
    if (name == protocol::movie::ShowHelp && FormShowHint)
        FormShowHint->close();
    // A cleared plan is no longer the design in the file saved or opened last; a plan cleared or
    // imported takes nothing of the 3D side of the plan before it.
    if (name == protocol::movie::ClearData)
        Design.ForgetDesignFile();
    if (name == protocol::movie::ClearData || name == protocol::movie::ImportQvd)
        Design.PlanReplaced();
    ShockwaveFlash1->SetVariable(Wide(name), Wide(value));
}

std::string TFormMain::GetMovieVariable(std::string_view name) const
{
    return ShockwaveFlash1->GetVariable(Wide(name)).toStdString();
}

void TFormMain::FitMovieToControl()
{
    const QWidget* control = ShockwaveFlash1->Widget();
    Fit = FitMovie(GetMovieVariable(protocol::movie::ViewportWidth), GetMovieVariable(protocol::movie::ViewportHeight), control->width(),
                   control->height(), Fit);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel3D && (Panel3DEvent(event) || Panel3DDragEvent(event)))
        return true;
    // Recomputed at every resize, so a drop lands under the pointer after the window changed size.
    if (event->type() == QEvent::Resize) {
        if (ShockwaveFlash1 && watched == ShockwaveFlash1->Widget())
            FitMovieToControl();
        else if (watched == Panel3D)
            Panel3DResize();
    }
    if (event->type() == QEvent::FocusIn && watched == ListViewBuildings)
        Guarded([this] { ListViewBuildingsEnter(); });
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::FocusMovie()
{
    ShockwaveFlash1->Widget()->setFocus();
}

}  // namespace designer
