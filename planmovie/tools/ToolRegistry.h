// The tools by operation name: the host chooses one by its name, new tools register a factory.
#pragma once

#include "planmovie/tools/PlanTool.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace planmovie {

using ToolFactory = std::function<std::unique_ptr<PlanTool>(ToolContext&)>;

class ToolRegistry {
public:
    // The selection, window-selection and zoom-window tools.
    ToolRegistry();

    // A later registration of the same name replaces the earlier one.
    void Register(std::string name, ToolFactory factory);
    // The tool for a name; null when no tool has that name.
    [[nodiscard]] std::unique_ptr<PlanTool> Create(std::string_view name, ToolContext& context) const;

private:
    std::vector<std::pair<std::string, ToolFactory>> factories;
};

}  // namespace planmovie
