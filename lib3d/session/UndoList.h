// The scene's undo list: one record text per operation that can be taken back, newest last.
// The commands record into it; UndoLastOperation replays from it (lib3d/commands/selection/Undo.h).
#pragma once

#include "protocol/HostProtocol.h"

#include <string>
#include <string_view>
#include <vector>

namespace lib3d {

struct UndoList {
    std::vector<std::string> texts;  // newest last

    // Appends "command=<kind>&<pairs>".
    void Record(protocol::UndoKind kind, std::string_view pairs) { texts.push_back(protocol::UndoRecordText(kind, pairs)); }
    // Forgets every record and gives their memory back.
    void Clear() { std::vector<std::string>().swap(texts); }
};

}  // namespace lib3d
