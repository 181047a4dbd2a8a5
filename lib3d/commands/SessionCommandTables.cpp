// The look-up order of the tables over the scene session.
#include "lib3d/commands/SessionCommandTables.h"

namespace lib3d {

// Gathers the row tables of the separate concerns into one list and hands out a view of it. The
// list is built on the first call, which calls each concern's function once; later calls return
// the same storage, so the view stays valid between calls. The sequence of entries is the look-up
// order, so moving one changes which table is consulted first.
std::span<const std::span<const SessionCommandRow>> SessionCommandTables()
{
    static const std::span<const SessionCommandRow> tables[] = {
        HostOptionRows(),
        SceneFileRows(),
        PictureCommandRows(),
        LampCommandRows(),
        CameraPlacementRows(),
        NodeEditRows(),
        ScenePictureRows(),
        ModelCommandRows(),
        ModelFileRows(),
        PackageCommandRows(),
        SelectionCommandRows(),
        CopyCommandRows(),
        EditDialogRows(),
        CombineCommandRows(),
        WallDistanceRows(),
        GroupCommandRows(),
        SubdivisionRows(),
        BandCommandRows(),
        RenderCommandRows(),
        ViewCommandRows(),
        CameraCommandRows(),
        OptionCommandRows(),
        LightCommandRows(),
        SurfaceCommandRows(),
        MaterialReportRows(),
        ProductReplacementRows(),
        MaterialCommandRows(),
        ColourCommandRows(),
        BinarySceneRows(),
        SceneFileOpenRows(),
        SceneVariantRows(),
        HouseCommandRows(),
        ReportCommandRows(),
    };
    // The span takes its length from the array, so a new table needs only its entry above.
    return tables;
}

}  // namespace lib3d
