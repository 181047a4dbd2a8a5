// The look-up order of the tables over the command context.
#include "lib3d/commands/CommandContext.h"

namespace lib3d {

std::span<const std::span<const ContextCommandRow>> ContextCommandTables()
{
    static const std::span<const ContextCommandRow> tables[] = {
        LampCommandRows(),
        CameraPlacementRows(),
        NodeEditRows(),
        ScenePictureRows(),
    };
    return tables;
}

}  // namespace lib3d
