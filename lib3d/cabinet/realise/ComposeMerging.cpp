/*
 * Joins two compositions into a new one and can undo that. The merge works on an altered clone of
 * the second composition, so both originals stay whole and are parked at the end of the session's
 * detached list. The undo text carries the merged composition's handle, but the undo finds the
 * originals by their position at the end of that list. Merges therefore have to be taken back
 * newest first. CheckMergeSide is a separate step that the merge itself does not repeat.
 */
#include "lib3d/cabinet/realise/ComposeMerging.h"

#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

void ShowMergeNotice(CabinetRealiser& realiser, const char* text)
{
    realiser.Host().Tell({text, "软件提示", CabinetNotice::Icon::Information});
}

// Looks at direct children only, and both the kind and the exact object name must match.
bool HasTrimLine(const CComposeGroup& composition, std::string_view name)
{
    for (std::size_t i = 0; i < composition.ChildCount(); ++i) {
        const CGuiGroup* group = AsGroup(composition.Child(i));
        if (group && group->GoodsType == "角线" && group->placement.ObjectName == name)
            return true;
    }
    return false;
}

// What the second composition brings into the merge: a copy, so that it stays whole for undo.
std::unique_ptr<CComposeGroup> JoiningCopy(const CComposeGroup& first, const CComposeGroup& second, int mergeMode,
                                           double rotation)
{
    // CloneGroup returns the base type, so ownership is released and wrapped again; the static
    // cast relies on a composition cloning to a composition.
    std::unique_ptr<CGuiGroup> copied = second.CloneGroup();
    std::unique_ptr<CComposeGroup> joining(static_cast<CComposeGroup*>(copied.release()));
    // A trim line runs round its whole composition: the first's goes round the merged one, and
    // the second's copy would run the same length again from the second's place on.
    for (std::size_t i = joining->ChildCount(); i-- > 0;) {
        // Walking from the last child down means a removal shifts only positions already visited.
        const CGuiGroup* group = AsGroup(joining->Child(i));
        if (group && group->GoodsType == "角线" && HasTrimLine(first, group->placement.ObjectName))
            std::unique_ptr<CCabinetPart> dropped = joining->RemoveChild(group);
    }
    if (mergeMode == 1) {
        // One middle side: the first composition's right side panel serves both.
        if (CCabinetPart* side = joining->FindPartByName("左侧板"); side && side->parent)
            std::unique_ptr<CCabinetPart> dropped = side->parent->RemoveChild(side);
        // TL is set before the formulas run, so that everything depending on it is worked out with
        // 0.
        joining->SetVarValue("TL", 0);
        joining->EvaluateFormulas();
    }
    joining->placement.RotationZ = rotation;
    return joining;
}

}  // namespace

bool CheckMergeSide(CabinetRealiser& realiser, const CComposeGroup& first, const CComposeGroup& second)
{
    // Carries the second's origin through world space into the first's frame, so the test follows
    // the first's turn. The 1 mm slack lets x = -0.5 pass and refuses -1.5; y and z are not looked
    // at.
    if (first.WorldToLocal(second.LocalToWorld({})).x < -1.0) {
        ShowMergeNotice(realiser, "合并柜体必须在原柜体右侧。");
        return false;
    }
    return true;
}

CComposeGroup& MergeCompositions(CabinetRealiser& realiser, CComposeGroup& first, CComposeGroup& second, int mergeMode)
{
    const std::unique_ptr<CComposeGroup> joining = JoiningCopy(first, second, mergeMode, first.placement.RotationZ);
    std::unique_ptr<CComposeGroup> merged = first.MergedCopy(*joining);
    // A copy belongs to no session until it is realised: MergedCopy could show none of it.
    if (merged->model != &realiser.Model())
        (void)realiser.RealiseComposition(*merged, false);
    // Taken before the pointer moves into the list; the object itself stays put, so the reference
    // remains valid for the caller.
    CComposeGroup& result = *merged;
    CabinetLists& lists = realiser.Lists();
    lists.compositions.push_back(std::move(merged));
    const std::string pairs = "handle=" + PartNodeIDText(result) + "&First=" + PartNodeIDText(first)
                              + "&Second=" + PartNodeIDText(second);
    // The order matters: the first is pushed before the second, and undo pops from the back.
    for (CComposeGroup* merging : {&first, &second}) {
        if (std::unique_ptr<CComposeGroup> out = realiser.TakeCompositionOut(*merging))
            lists.detachedCompositions.push_back(std::move(out));
    }
    realiser.Host().RecordUndo(protocol::UndoRecordText(protocol::UndoKind::AttachCompose, pairs));
    return result;
}

bool UndoAttachCompose(CabinetRealiser& realiser, std::string_view entry)
{
    CabinetLists& lists = realiser.Lists();
    const int id = platform::text::ParseInt(GetRecordValue("handle", entry));
    // Only a positive id reaches the unsigned cast, where a negative one would wrap to a large
    // number.
    auto* merged = id > 0 ? dynamic_cast<CComposeGroup*>(
                                FindPartByNodeID(realiser.Model(), NodeID{static_cast<std::uint32_t>(id)}))
                          : nullptr;
    // Everything is checked before the first change, so a false return leaves scene and lists
    // untouched.
    if (lists.detachedCompositions.size() < 2 || !merged || lists.FindCompositionIndex(merged) < 0)
        return false;
    if (std::unique_ptr<CComposeGroup> owned = realiser.TakeCompositionOut(*merged))
        owned->DeleteChildren();
    // Pops the second composition, then the first. Each is realised while held here and only then
    // listed, so their order in the list ends up reversed.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CComposeGroup> back = std::move(lists.detachedCompositions.back());
        lists.detachedCompositions.pop_back();
        (void)realiser.RealiseComposition(*back, false);
        lists.compositions.push_back(std::move(back));
    }
    ShowMergeNotice(realiser, "合并柜已恢复为两个独立柜体。");
    return true;
}

}  // namespace lib3d
