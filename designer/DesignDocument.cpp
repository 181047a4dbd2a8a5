// The design documents' texts.
#include "designer/DesignDocument.h"

#include <algorithm>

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
