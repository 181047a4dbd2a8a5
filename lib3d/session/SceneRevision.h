// Which state of its content the scene holds, as the number the host compares with the one it
// noted at the last save or opening (CommandSceneRevision): a digest of what a save writes, made
// from the content itself when asked. Whatever changed the content (a command, a key, the context
// menu, a drag, a dialog) gives a new number; an operation taken back, a dialog cancelled and
// anything that only looks (cameras, the zoom, the view's own switches, the selection) leave it.
// No file is read or written for it; of the saved texts only the compositions' documents are
// made, in memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lib3d {

struct SceneSession;

struct SceneRevisionWork {
    std::size_t nodes = 0;       // listed nodes digested
    std::size_t meshes = 0;      // distinct meshes whose buffers were digested
    std::size_t meshBytes = 0;   // their vertex and index bytes
    std::size_t compositions = 0;
};

// The digest of the scene's content, the same number exactly while what a save writes is the same
// (but for the cameras and the view fields of its header, and the nodes' handles, which each
// library instance numbers anew): the listed nodes in their order, each with its name, engine id,
// kind, flip, placement and size as the save rounds them, its attribute texts, material slots,
// shadow and mesh (a wall's or floor's first buffer as its geometry record kept it); the node
// groups; the walls' and floors' geometry records; the laid pictures and products; the lights; the
// sky's picture; each composition's saved document and record, which stand for its cabinets'
// nodes. The compositions' parts take their nodes' materials first, as a save's do. `work`, when
// given, receives what the digest went through.
[[nodiscard]] std::uint64_t SceneContentRevision(SceneSession& session, SceneRevisionWork* work = nullptr);

}  // namespace lib3d
