// `CSelectByNameDlg` ("名称选择"): picks scene objects from a list of their names, one or several;
// its arrows move the current name (and its object in the node list) up or down.
#pragma once

#include "lib3d/mesh/NodeArray.h"
#include "platform/ui/UiTypes.h"

#include <string>
#include <vector>

namespace lib3d {

class CSelectByNameDlg {
public:
    // `nodes` is the list the names stand for, entry for entry; the arrows swap its entries, so
    // it must outlive the run.
    explicit CSelectByNameDlg(NodeArray& nodes) : nodes(nodes) {}

    // In: the names, filled by the caller.
    std::vector<std::string> names;
    // In: the entry shown selected when selectedIndices is empty (-1: none). Out after OK: the
    // caret entry.
    int currentIndex = -1;
    // In: the entries shown selected (an index outside the list selects nothing). Out after
    // OK: the selected entries in list order.
    std::vector<int> selectedIndices;
    // Out after OK: how many entries were selected.
    int selectedCount = 0;

    // The list (objectName "1007", several entries at once), the arrows "1096", "选定" ("1") and
    // "取消" ("2"). OK and a double click take the selection and close, unless the list is
    // empty or has no caret entry: then the dialog stays open.
    platform::ui::ModalResult DoModal();

    // One arrow step: the up arrow gives -1, the down arrow +1. The caret entry and the one it
    // moves to exchange places in the names and the node list; nothing past either end or
    // without a caret entry. The entry moved to becomes the caret. Returns it, or -1.
    int MoveEntry(int caret, int step);

private:
    NodeArray& nodes;
};

}  // namespace lib3d
