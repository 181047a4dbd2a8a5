// The design documents' texts.
#include "designer/DesignDocument.h"

#include "planmovie/model/PlanText.h"
#include "platform/fs/FileIo.h"
#include "platform/fs/PathResolve.h"
#include "platform/text/Encoding.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

// The bytes up to the first line end (`firstLineOnly`) or the end; false on a read error or a
// control byte.
bool StreamDocumentBytes(int fd, bool firstLineOnly, std::string& bytes)
{
    std::string chunk(1u << 16, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        std::string_view piece(chunk.data(), static_cast<std::size_t>(got));
        const std::size_t lineEnd = firstLineOnly ? piece.find('\n') : std::string_view::npos;
        if (lineEnd != std::string_view::npos)
            piece = piece.substr(0, lineEnd);
        if (std::any_of(piece.begin(), piece.end(), [](char c) { return IsControlByte(static_cast<unsigned char>(c)); }))
            return false;
        // Never more than the size checked before: a file that grows meanwhile is not followed.
        if (bytes.size() + piece.size() > MaxDesignFileBytes)
            return false;
        bytes.append(piece);
        if (lineEnd != std::string_view::npos)
            return true;
    }
}

}  // namespace

DocumentLines ReadDesignDocument(std::string_view path, bool firstLineOnly)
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
    if (!StreamDocumentBytes(file->descriptor.Get(), firstLineOnly, bytes)) {
        read.status = DocumentRead::NotText;
        return read;
    }
    // A document written as UTF-8 is taken as it is, also when its bytes would pass for GBK.
    platform::text::Converted utf8 = platform::text::GbkOrUtf8ToUtf8(bytes);
    if (!utf8.ok()) {
        read.status = DocumentRead::NotText;
        return read;
    }
    bytes.clear();
    bytes.shrink_to_fit();
    ReplaceAll(utf8.text, "\r", "");
    read.lines = SplitText(utf8.text, "\n");
    read.status = DocumentRead::Read;
    return read;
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

bool PlanTextAccepted(std::string_view plan)
{
    return planmovie::ReadPlanText(plan).error.empty();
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
    const std::size_t dot = lowerPath.rfind('.');
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : lowerPath.substr(dot);
    if (extension == ".cvr")
        return DocumentKind::Virtual;
    if (extension == ".cfd")
        return DocumentKind::Design;
    if (lowerPath.find(".qv3d") != std::string_view::npos)
        return DocumentKind::Scene;
    if (lowerPath.find(".qvd") != std::string_view::npos)
        return DocumentKind::Plan;
    return DocumentKind::Other;
}

std::string SiblingPlanPath(std::string_view scenePath)
{
    std::string path(scenePath);
    ReplaceAll(path, ".qv3d", ".qvd");
    return path;
}

std::string FirstDocumentLine(std::string_view path)
{
    const StringList lines = ReadTextLines(path);
    return lines.empty() ? std::string() : lines[0];
}

}  // namespace designer
