// The design documents' texts, shared by opening, saving, the automatic backup and the online
// services: a ".cfd" is one line, the plan, "|||" and the scene; a ".qvd" holds the plan's lines
// and a ".qv3d" the scene's. On disk every document is GBK text with CR LF line ends.
#pragma once

#include "designer/Upubfuntion.h"
#include "protocol/DesignFileLimits.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace designer {

// The two halves of a ".cfd" line: the fields before and after the first "|||" (further fields
// are ignored); both "" for an empty line, the scene "" without "|||" or with nothing behind it.
struct DesignHalves {
    std::string plan;
    std::string scene;
};
[[nodiscard]] DesignHalves SplitDesignLine(std::string_view line);

// The line of a ".cfd": plan + "|||" + scene; without a scene the separator is left out unless
// `separatorAlways` (the backup writes it always). Both read back as a plan without a scene.
[[nodiscard]] std::string DesignLine(std::string_view plan, std::string_view scene, bool separatorAlways);

// A ".qvd" or ".qv3d" as one text: the first line and every further line that does not contain
// "CustomName=" (unless `keepAll`), joined by "\n". "" for no line.
[[nodiscard]] std::string JoinDocumentLines(const StringList& lines, bool keepAll = false);

// The web sample package a scene came from: the value of `WebSampleQvp` when its record stands
// before the scene's first "!", read up to that "!" (and, as every value, up to an "&"); "" when
// the scene has none.
[[nodiscard]] std::string SceneWebSampleQvp(std::string_view scene);
// The scene with the record "WebSampleQvp=" + url + "!" in front; unchanged for an empty url.
[[nodiscard]] std::string WithWebSampleQvp(std::string_view scene, std::string_view url);

// The kinds of design document, by the lower-cased path's own extension (a folder's name
// decides nothing).
enum class DocumentKind { Virtual, Design, Scene, Plan, Other };
// ".cvr" Virtual, ".cfd" Design, ".qv3d" Scene, ".qvd" Plan.
[[nodiscard]] DocumentKind KindOfDocument(std::string_view lowerPath);

// True when the line, written as a ".cfd" is (GBK, with its line end), stays within
// MaxDesignFileBytes: a design past it would be saved but never opened again.
[[nodiscard]] bool DesignLineFits(std::string_view line);

// The ".qvd" beside a ".qv3d": the path with ".qvd" for its extension.
[[nodiscard]] std::string SiblingPlanPath(std::string_view scenePath);

// The ".qv3d" beside a ".cfd", where every save of a design with a 3D side writes its scene: the
// path with ".qv3d" for its extension.
[[nodiscard]] std::string DesignScenePath(std::string_view designPath);

// The largest design document that is opened.
inline constexpr std::uintmax_t MaxDesignFileBytes = protocol::MaxDesignFileBytes;

enum class DocumentRead {
    Read,
    Unreadable,  // missing, or no regular file (a FIFO, a device, a folder), or a read error
    TooLarge,    // more than MaxDesignFileBytes, or a plan past the size the plan editor takes
    NotText,     // control bytes (NUL and the like) or neither GBK nor UTF-8: not a design
    Mixed,       // GBK with a stretch of UTF-8 (or the reverse), as when a line was pasted from
                 // another editor: it cannot be read cleanly, and saved again it would stay garbled
};
struct DocumentLines {
    DocumentRead status = DocumentRead::Unreadable;
    StringList lines;             // UTF-8, without line ends
    std::uintmax_t bytesRead = 0;  // of the file, before it was taken or refused
    std::uintmax_t notTextAt = 0;  // NotText: the offset of the first byte that is no text (in
                                   // the encoding that reads further); Mixed: where the stretch
                                   // in the other encoding begins
};
// The lines of a design document of `kind` read as it streams in, checked on the way: the
// file's size first, then every byte, and the plan it holds (a ".cfd"'s text before "|||", a
// ".qvd"'s lines) against the plan editor's size, so that an over-long plan is refused once that
// much is read, not after the whole file. Of a ".cfd" nothing after the first line end is read.
// The text is GBK or UTF-8 as GbkOrUtf8ToUtf8 decides on all of it: a document may come from
// elsewhere, and the program's own GBK, the same kinds of file, reads as written. One that mixes
// the two is refused (Mixed) rather than opened garbled.
[[nodiscard]] DocumentLines ReadDesignDocument(std::string_view path, DocumentKind kind);

// What the user is told when a document is refused: "文件过大，无法打开。" past its size, else
// "文件格式不正确" with the reason on a line of its own where the read knows it (the damaged
// byte, or where the text in the other encoding begins, counted from 1 as an editor counts). `other`: the file refused when it is not the one
// the user chose (the plan beside a scene), named in the reason.
[[nodiscard]] std::string DocumentRefusal(const DocumentLines& read, std::string_view other = {});

// True when the text holds a design field: a "key=value" pair with a key, between "!", "&" and
// the ends. Prose that happens to be text ("hello world, not a design") holds none.
[[nodiscard]] bool HasDesignField(std::string_view text);

// True when the plan text is past the size the plan editor takes, whatever it holds: a plan
// refused before any more work is spent on it.
[[nodiscard]] bool PlanTextTooLarge(std::string_view plan);

// What the plan editor makes of a plan text: whether it takes it whole (its own reader and
// limits), why not, and whether it holds any object (a record with a `name`); a text of settings
// records alone ("hello=world") holds none. The editor refuses a plan only later, from its event
// loop, so the design program asks first and clears the current plan only for a plan that will
// replace it.
struct PlanTextCheck {
    bool accepted = false;
    bool hasObjects = false;
    std::string reason;  // why it was refused, in the editor's words; "" when accepted
};
[[nodiscard]] PlanTextCheck CheckPlanText(std::string_view plan);

// True when the scene text holds a node of the 3D scene: a record with a `name` (a model, a
// light, a camera, the background). The header and settings records alone make no scene.
[[nodiscard]] bool SceneHasNode(std::string_view scene);
// The number of such nodes in the scene text.
[[nodiscard]] std::size_t SceneNodeCount(std::string_view scene);
// True when a scene of `after` nodes keeps less than a third of `before` nodes and loses five or
// more: a save in place that would replace most of a design's scene asks first.
[[nodiscard]] bool SceneShrinks(std::size_t before, std::size_t after);

// True when `plan` builds `scene` again, as 三维 builds a scene from its plan: the plan has walls or
// floors, the scene has walls, floors or ceilings with a plan name (`qv2dname`), and every such
// name is one of the plan's objects (by its `qv2dname` or its `name`). A scene saved without a
// plan and the plan drawn beside it, another design's plan or a part of the scene's own plan do
// not build it; nor does any plan a scene without plan-built structure (pieces alone).
[[nodiscard]] bool PlanBuildsScene(std::string_view plan, std::string_view scene);

// True when `file` (a path on disk) lies inside `folder`, links followed on both: a design
// opened from the program folder is a shipped one (a sample, an old design) and is never saved
// back in place.
[[nodiscard]] bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

// The first line of a document that may come from elsewhere (GBK or UTF-8, as ReadTextLines
// reads it), "" when it has none or cannot be read.
[[nodiscard]] std::string FirstDocumentLine(std::string_view path);
// The first line of a file that this program or its library wrote (GBK, as ReadOwnTextLines
// reads it), "" when it has none or cannot be read.
[[nodiscard]] std::string FirstOwnFileLine(std::string_view path);

// ASCII letters lower-cased; other bytes (Chinese included) stay.
[[nodiscard]] std::string LowerAsciiText(std::string text);

}  // namespace designer
