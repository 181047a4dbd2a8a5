/*
 * Runs the side check and then a modal question, and reaches the merge only when both let it
 * through; the returned address is that of the group the merge hands back.
 */
#include "lib3d/frame/input/CompositionMerge.h"

#include "lib3d/cabinet/realise/ComposeMerging.h"
#include "lib3d/dialogs/CMergeOptionsDlg.h"
#include "platform/ui/UiTypes.h"

namespace lib3d {

CComposeGroup* AttachCompose(CabinetRealiser& realiser, CComposeGroup& first, CComposeGroup& second)
{
    if (!CheckMergeSide(realiser, first, second))
        return nullptr;
    CMergeOptionsDlg options;
    if (options.DoModal() != platform::ui::ModalResult::Ok)
        return nullptr;
    return &MergeCompositions(realiser, first, second, options.mergeMode);
}

}  // namespace lib3d
