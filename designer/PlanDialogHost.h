// What the plan dialogs use of the main window: its movie variables, the page it shows, its
// palette filler and its 3D library. The main window fills it when it creates them; an empty slot
// does nothing (the view mode then reads 0, no page).
#pragma once

#include <functional>
#include <string_view>

class QListWidget;

namespace designer {

struct PlanDialogHost {
    std::function<void(std::string_view name, std::string_view value)> SetMovieVariable;
    std::function<int()> GetViewMode;  // 2 the plan page, 3 the 3D page
    std::function<void(QListWidget* view, std::string_view folder, int kind)> FillElementList;
    std::function<void(int id, std::string_view text)> Send3dCommand;  // a scene command to the 3D library

    void SetVariable(std::string_view name, std::string_view value) const
    {
        if (SetMovieVariable)
            SetMovieVariable(name, value);
    }
    [[nodiscard]] int ViewMode() const { return GetViewMode ? GetViewMode() : 0; }
};

}  // namespace designer
