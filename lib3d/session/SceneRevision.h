// Which state of its content the scene holds, as a number the host compares with the one it
// noted at the last save or opening: a new number for every change a save would write, and the
// number before an operation again once that operation is taken back and nothing else changed.
// Asking costs nothing; the scene is never written for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lib3d {

class SceneRevision {
public:
    // Something may have changed (a command that is no look, a drag that moved a piece); it
    // counts at the next Settle.
    void MayHaveChanged() { pending = true; }
    // Brings the number up to date with the undo list's depth: records made since (each an
    // operation that changed the scene), records taken back (`undoCommand`: by the undo command,
    // which gives back the number before the operation where nothing else changed since; else
    // the list was emptied), and what MayHaveChanged noted.
    void Settle(std::size_t undoDepth, bool undoCommand);
    [[nodiscard]] std::uint64_t Current() const { return current; }

private:
    struct Step {
        std::uint64_t before;
        std::uint64_t after;
    };
    std::uint64_t current = 0;
    std::uint64_t last = 0;  // numbers are never given twice
    bool pending = false;
    std::vector<Step> steps;  // one per undo record, oldest first

    std::uint64_t Next() { return ++last; }
};

// Whether command `id` only looks, reports, moves the camera, sets a view or host option or writes
// a copy of the scene: nothing a save writes (the cameras and the zoom are no change either).
// Every other command may change the scene.
[[nodiscard]] bool CommandKeepsSceneContent(int id);

}  // namespace lib3d
