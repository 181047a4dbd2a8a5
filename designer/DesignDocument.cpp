// The design documents' texts.
#include "designer/DesignDocument.h"

#include "designer/PlanCommandRules.h"

#include "planmovie/model/PlanText.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"
#include "platform/fs/PathText.h"
#include "platform/text/Encoding.h"
#include "platform/text/EncodingGuess.h"
#include "platform/text/Replace.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <set>
#include <utility>

namespace designer {

DesignHalves SplitDesignLine(std::string_view line)
{
    const StringList fields = SplitText(line, "|||");
    DesignHalves halves;
    if (!fields.empty())
        halves.plan = fields[0];
    if (fields.size() > 1)
        halves.scene = fields[1];
    return halves;
}

std::string DesignLine(std::string_view plan, std::string_view scene, bool separatorAlways)
{
    std::string line(plan);
    if (!scene.empty() || separatorAlways)
        line.append("|||").append(scene);
    return line;
}

std::string JoinDocumentLines(const StringList& lines, bool keepAll)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            text = lines[0];
        } else if (keepAll || lines[i].find("CustomName=") == std::string::npos) {
            text += '\n';
            text += lines[i];
        }
    }
    return text;
}

std::string SceneWebSampleQvp(std::string_view scene)
{
    const std::size_t key = scene.find("WebSampleQvp=");
    const std::size_t end = scene.find('!');
    if (key == std::string_view::npos || (end != std::string_view::npos && end < key))
        return {};
    return GetKeyValue("WebSampleQvp", scene.substr(key, end == std::string_view::npos ? end : end - key));
}

std::string WithWebSampleQvp(std::string_view scene, std::string_view url)
{
    return url.empty() ? std::string(scene) : "WebSampleQvp=" + std::string(url) + "!" + std::string(scene);
}

namespace {

// Bytes no text document holds: C0 controls but tab, line feed and carriage return, and DEL.
bool IsControlByte(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f;
}

// The least number of UTF-8 bytes that the bytes added decode to, carriage returns left out as
// the reader drops them: an ASCII byte stays one, and no GBK, GB18030 or UTF-8 sequence of n > 1
// bytes becomes fewer than 3n/4 bytes.
struct LeastUtf8 {
    std::uintmax_t ascii = 0;
    std::uintmax_t other = 0;

    void Add(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (c != '\r')
                (static_cast<unsigned char>(c) < 0x80 ? ascii : other) += 1;
        }
    }
    [[nodiscard]] std::uintmax_t Bytes() const { return ascii + other - other / 4; }
};

// The plan a document holds, counted once as it streams in: a ".cfd"'s text before "|||", a
// ".qvd"'s lines but its later "CustomName=" ones (JoinDocumentLines drops them; the merge keeps
// them, which only makes its plan longer). False once that plan is surely past `limit`.
class PlanBytes {
public:
    PlanBytes(DocumentKind kind, std::uintmax_t limit) : kind(kind), limit(limit) {}

    // `bytes` are all read so far; `atEnd` when no more come.
    [[nodiscard]] bool Fits(std::string_view bytes, bool atEnd)
    {
        if (kind == DocumentKind::Design)
            return DesignPlanFits(bytes);
        if (kind == DocumentKind::Plan)
            return PlanLinesFit(bytes, atEnd);
        return true;
    }

private:
    bool DesignPlanFits(std::string_view bytes)
    {
        if (separatorFound)
            return true;
        const std::size_t separator = bytes.find("|||", scanned < 2 ? 0 : scanned - 2);  // it may span two reads
        separatorFound = separator != std::string_view::npos;
        const std::size_t planEnd = separatorFound ? separator : bytes.size();
        if (planEnd >= scanned)
            line.Add(bytes.substr(scanned, planEnd - scanned));
        else
            line.ascii -= scanned - planEnd;  // the "|" of the separator counted with the last read
        scanned = bytes.size();
        return line.Bytes() <= limit;
    }

    bool PlanLinesFit(std::string_view bytes, bool atEnd)
    {
        for (;;) {
            const std::size_t end = bytes.find('\n', scanned);
            const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
            line.Add(bytes.substr(scanned, stop - scanned));
            scanned = stop;
            // The first line is the plan whatever it holds: one past the limit is refused unended.
            if (end == std::string_view::npos && !atEnd)
                return lineIndex > 0 || line.Bytes() <= limit;
            if (lineIndex == 0 || bytes.substr(lineStart, stop - lineStart).find("CustomName=") == std::string_view::npos)
                kept += line.Bytes();
            if (kept > limit)
                return false;
            if (end == std::string_view::npos)
                return true;
            line = {};
            ++lineIndex;
            lineStart = scanned = end + 1;
        }
    }

    DocumentKind kind;
    std::uintmax_t limit;
    std::size_t scanned = 0;  // bytes counted so far
    bool separatorFound = false;
    LeastUtf8 line;  // the plan of a ".cfd", the line in hand of a ".qvd"
    std::size_t lineStart = 0;
    std::size_t lineIndex = 0;
    std::uintmax_t kept = 0;
};

// The bytes up to the first line end (a ".cfd") or the end, counted in `read.bytesRead`: Read,
// Unreadable on a read error, NotText at a control byte (its offset in `notTextAt`), TooLarge once
// the plan in them is past the editor's size.
DocumentRead StreamDocumentBytes(int fd, DocumentKind kind, std::string& bytes, std::uintmax_t& bytesRead,
                                 std::uintmax_t& notTextAt)
{
    const bool firstLineOnly = kind == DocumentKind::Design;
    PlanBytes plan(kind, planmovie::PlanTextLimits{}.maxBytes);
    std::string chunk(1u << 16, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return DocumentRead::Unreadable;
        if (got == 0)
            return plan.Fits(bytes, true) ? DocumentRead::Read : DocumentRead::TooLarge;
        bytesRead += static_cast<std::uintmax_t>(got);
        std::string_view piece(chunk.data(), static_cast<std::size_t>(got));
        const std::size_t lineEnd = firstLineOnly ? piece.find('\n') : std::string_view::npos;
        if (lineEnd != std::string_view::npos)
            piece = piece.substr(0, lineEnd);
        if (const auto control = std::find_if(piece.begin(), piece.end(),
                                              [](char c) { return IsControlByte(static_cast<unsigned char>(c)); });
            control != piece.end()) {
            notTextAt = bytes.size() + static_cast<std::uintmax_t>(control - piece.begin());
            return DocumentRead::NotText;
        }
        // Never more than the size checked before: a file that grows meanwhile is not followed.
        if (bytes.size() + piece.size() > MaxDesignFileBytes)
            return DocumentRead::TooLarge;
        bytes.append(piece);
        if (!plan.Fits(bytes, lineEnd != std::string_view::npos))
            return DocumentRead::TooLarge;
        if (lineEnd != std::string_view::npos)
            return DocumentRead::Read;
    }
}

}  // namespace

DocumentLines ReadDesignDocument(std::string_view path, DocumentKind kind)
{
    DocumentLines read;
    const auto onDisk = platform::fs::Resolve(path);
    std::optional<platform::fs::OpenedFile> file = onDisk ? platform::fs::OpenRegularFile(*onDisk) : std::nullopt;
    if (!file)
        return read;
    if (file->size > MaxDesignFileBytes) {
        read.status = DocumentRead::TooLarge;
        return read;
    }
    std::string bytes;
    if (const DocumentRead streamed =
            StreamDocumentBytes(file->descriptor.Get(), kind, bytes, read.bytesRead, read.notTextAt);
        streamed != DocumentRead::Read) {
        read.status = streamed;
        return read;
    }
    // The program writes its documents in GBK, but one may come from elsewhere in UTF-8: the
    // character set is decided on the whole text, as for every file from elsewhere.
    platform::text::Converted utf8 = platform::text::GbkOrUtf8ToUtf8(bytes);
    if (utf8.otherEncodingAt) {
        read.status = DocumentRead::Mixed;
        read.notTextAt = *utf8.otherEncodingAt;
        return read;
    }
    if (!utf8.ok()) {
        read.status = DocumentRead::NotText;
        read.notTextAt = utf8.errorOffset;
        return read;
    }
    bytes.clear();
    bytes.shrink_to_fit();
    utf8.text = platform::text::ReplaceAll(std::move(utf8.text), "\r", "");
    read.lines = SplitText(utf8.text, "\n");
    read.status = DocumentRead::Read;
    return read;
}

std::string DocumentRefusal(const DocumentLines& read, std::string_view other)
{
    const std::string file = other.empty() ? std::string("文件") : std::string(other) + " ";
    switch (read.status) {
    case DocumentRead::TooLarge:
        return "文件过大，无法打开。";
    case DocumentRead::NotText:
        return "文件格式不正确\n原因：" + file + "第 " + std::to_string(read.notTextAt + 1)
               + " 个字节处不是可识别的文字，文件可能已损坏";
    case DocumentRead::Mixed:
        return "文件格式不正确\n原因：" + file + "第 " + std::to_string(read.notTextAt + 1)
               + " 个字节起的文字与其余部分的编码不同（GBK 与 UTF-8 混在一起），无法正确读出";
    case DocumentRead::Unreadable:
        return "文件格式不正确\n原因：" + file + "无法读取";
    case DocumentRead::Read:
        break;
    }
    return "文件格式不正确";
}

bool HasDesignField(std::string_view text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("!&", start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos && equals > 0)
            return true;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return false;
}

PlanTextCheck CheckPlanText(std::string_view plan)
{
    const planmovie::ReadPlan read = planmovie::ReadPlanText(plan);
    PlanTextCheck check;
    check.accepted = read.error.empty();
    check.reason = read.error;
    check.hasObjects = check.accepted && std::any_of(read.objects.begin(), read.objects.end(), [](const planmovie::PlanObject& o) {
                           return o.kind != planmovie::PlanKind::Settings;
                       });
    return check;
}

namespace {

// Calls `node` for each "name=" pair with a value: a pair starts the text or follows "!" or "&",
// and its value ends at the next of them. Stops when `node` gives false.
template <typename Node>
void ForEachNamedNode(std::string_view scene, Node node)
{
    constexpr std::string_view key = "name=";
    for (std::size_t at = scene.find(key); at != std::string_view::npos; at = scene.find(key, at + 1)) {
        const std::size_t value = at + key.size();
        if ((at == 0 || scene[at - 1] == '!' || scene[at - 1] == '&') && value < scene.size() && scene[value] != '!'
            && scene[value] != '&' && !node())
            return;
    }
}

// The node kinds a plan builds as the room's shell: floors, ceilings and walls.
bool IsPlanStructureKind(std::string_view kind)
{
    return kind == "1" || kind == "2" || kind == "3";
}

}  // namespace

bool SceneHasNode(std::string_view scene)
{
    bool found = false;
    ForEachNamedNode(scene, [&found] { return !(found = true); });
    return found;
}

std::size_t SceneNodeCount(std::string_view scene)
{
    std::size_t count = 0;
    ForEachNamedNode(scene, [&count] { return ++count > 0; });
    return count;
}

bool SceneShrinks(std::size_t before, std::size_t after)
{
    return after * 3 < before && before - after >= 5;
}

bool PlanBuildsScene(std::string_view plan, std::string_view scene)
{
    if (!PlanHasStructure(plan))
        return false;
    std::set<std::string, std::less<>> planNames;
    for (const std::string& line : SplitText(plan, "\n"))
        for (const std::string& record : SplitText(line, "!")) {
            for (const char* key : {"qv2dname", "name"})
                if (std::string name = GetKeyValue(key, record); !name.empty())
                    planNames.insert(std::move(name));
        }
    bool structure = false;
    for (const std::string& record : SplitText(scene, "!")) {
        if (!IsPlanStructureKind(GetKeyValue("nodetype", record)))
            continue;
        const std::string planName = GetKeyValue("qv2dname", record);
        if (planName.empty())
            continue;  // a piece of the shell that no plan object names (a ceiling, a wall's end)
        if (!planNames.contains(planName))
            return false;
        structure = true;
    }
    return structure;
}

bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(file, error);
    if (error || folder.empty())
        return false;
    const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    auto at = inner.begin();
    for (const std::filesystem::path& part : outer) {
        if (part.empty())
            continue;  // the trailing separator of a folder path
        if (at == inner.end() || *at != part)
            return false;
        ++at;
    }
    return at != inner.end();
}

bool PlanTextTooLarge(std::string_view plan)
{
    return plan.size() > planmovie::PlanTextLimits{}.maxBytes;
}

std::string LowerAsciiText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

DocumentKind KindOfDocument(std::string_view lowerPath)
{
    const std::string_view extension = platform::fs::ExtensionOf(lowerPath);
    if (extension == ".cvr")
        return DocumentKind::Virtual;
    if (extension == ".cfd")
        return DocumentKind::Design;
    if (extension == ".qv3d")
        return DocumentKind::Scene;
    if (extension == ".qvd")
        return DocumentKind::Plan;
    return DocumentKind::Other;
}

bool DesignLineFits(std::string_view line)
{
    // No UTF-8 character takes more than 4/3 of its bytes in GB18030: a short line needs no count.
    if ((line.size() + 2) / 3 * 4 <= MaxDesignFileBytes)
        return true;
    const platform::text::Converted gbk = platform::text::Utf8ToGbk(line);
    return gbk.text.size() + 2 <= MaxDesignFileBytes;
}

std::string SiblingPlanPath(std::string_view scenePath)
{
    return std::string(platform::fs::RemoveExtension(scenePath)) + ".qvd";
}

std::string DesignScenePath(std::string_view designPath)
{
    return std::string(platform::fs::RemoveExtension(designPath)) + ".qv3d";
}

std::string FirstDocumentLine(std::string_view path)
{
    const StringList lines = ReadTextLines(path);
    return lines.empty() ? std::string() : lines[0];
}

std::string FirstOwnFileLine(std::string_view path)
{
    const StringList lines = ReadOwnTextLines(path);
    return lines.empty() ? std::string() : lines[0];
}

}  // namespace designer
