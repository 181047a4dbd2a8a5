/*
 * Turns scene text and binary mesh files into text that POV-Ray can parse, working on strings
 * throughout. PrepareScene first cuts out the radiosity keywords, then swaps mesh references for
 * declared names, calling PbdBufferMesh2 once for each new pair of file and buffer, and last hands
 * the quoted names that remain to Aliases. The order matters: mesh paths are gone before the link
 * pass, so mesh files get no links. A failure returns at once with the error set and the scene
 * text left empty.
 */
#include "platform/raytracer/RenderScene.h"

#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

namespace platform::raytracer {
namespace {

// Matched character for character: a reference with other spacing is not found and stays in the
// text.
constexpr std::string_view kReference = "mesh2{qv3d_data{pbd_file \"";
constexpr std::size_t kHeaderSize = 20;
// Position at byte 0, normal at 12, texture coordinates at 28 and 32; bytes 24 to 27 are not read.
constexpr std::size_t kVertexSize = 36;

// Little-endian whatever the host's byte order: bytes 01 02 00 00 give 0x0201, which is 513.
// Nothing is checked here, so the caller must make sure that four bytes lie at `at`.
std::uint32_t U32At(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// NaN and infinity become 0, since their printed forms are not numbers in a scene file. memcpy
// moves the bits without breaking the aliasing rules.
float F32At(std::string_view bytes, std::size_t at)
{
    const std::uint32_t bits = U32At(bytes, at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0f;
}

std::string Number(float value)
{
    return text::FormatG(value);
}

// "save_file "x"" / "load_file "x"": the keyword and its string leave the text; the file's
// name alone is kept (it lies in the render folder).
std::optional<std::string> TakeKeyword(std::string& text, std::string_view keyword)
{
    const std::size_t at = text.find(keyword);
    if (at == std::string::npos)
        return std::nullopt;
    // Both quotes must be found before anything is erased; otherwise the text stays as it was.
    const std::size_t open = text.find('"', at + keyword.size());
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos)
        return std::nullopt;
    std::string name = std::filesystem::path(text.substr(open + 1, close - open - 1)).filename().string();
    text.erase(at, close + 1 - at);
    // A string with no file name, such as "out/", falls back to the fixed name; "/tmp/x.rad" gives
    // "x.rad".
    return name.empty() ? std::string("render.rad") : name;
}

bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        // char may be signed: without the cast a byte such as 0xE6 would be negative and pass as
        // ASCII.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// One instance serves a whole scene: `made` maps each path to its link, so a file quoted twice
// shares one, and the map's size numbers the next.
class Aliases {
public:
    explicit Aliases(const std::filesystem::path& renderFolder) : folder(renderFolder) {}

    // The name POV-Ray reads the file by; the text itself when it needs no link.
    std::string For(const std::string& path)
    {
        std::error_code error;
        const std::filesystem::path file(path);
        // Quoted text that is no file at all, such as a font name or a message, also arrives here
        // and must come back unchanged.
        if (!file.is_absolute() || !std::filesystem::is_regular_file(file, error))
            return path;
        const std::string inside = std::filesystem::weakly_canonical(file, error).string();
        // The closing slash keeps a sibling apart: "/a/render2/x.png" does not start with
        // "/a/render/". Both paths are resolved first, so a symlink inside the folder that leads
        // elsewhere counts as outside.
        const std::string base = std::filesystem::weakly_canonical(folder, error).string() + "/";
        if (IsAscii(path) && inside.starts_with(base))
            return path;
        if (const auto found = made.find(path); found != made.end())
            return found->second;
        std::string extension = file.extension().string();
        if (!IsAscii(extension))
            extension.clear();
        const std::filesystem::path aliasFolder = folder / "alias";
        std::filesystem::create_directories(aliasFolder, error);
        const std::filesystem::path link = aliasFolder / ("a" + std::to_string(made.size()) + extension);
        // Numbering starts at a0 for every scene, so a link of an earlier render may hold this
        // name, and create_symlink fails on an existing one. Only the outcome of create_symlink is
        // tested below.
        std::filesystem::remove(link, error);
        std::filesystem::create_symlink(std::filesystem::absolute(file), link, error);
        if (error)
            return path;
        return made[path] = link.string();
    }

private:
    std::filesystem::path folder;
    std::map<std::string, std::string> made;
};

}  // namespace

std::string PbdBufferMesh2(std::string_view bytes, unsigned buffer, std::string& error)
{
    // The size test comes first so that the reads stay inside the bytes. The explicit length 9
    // keeps the closing NUL in the comparison.
    if (bytes.size() < kHeaderSize || U32At(bytes, 0) != 2012731u || bytes.substr(4, 9) != std::string_view("QUVA.PBD\0", 9)) {
        error = "不是网格文件";
        return {};
    }
    // 64 bits wide, so that 8 * count cannot wrap for a large count and slip past the size test.
    const std::uint64_t count = U32At(bytes, 16);
    if (buffer >= count || kHeaderSize + 8 * count > bytes.size()) {
        error = "网格文件缺少第 " + std::to_string(buffer) + " 组网格";
        return {};
    }
    // Buffer data follows the table of 8-byte entries (vertex count, index count), one buffer
    // after another. With two buffers, the first of 4 vertices and 6 indices, data starts at 20 +
    // 16 = 36, and buffer 1 at 36 + 4 * 36 + 6 * 4 = 204.
    std::uint64_t at = kHeaderSize + 8 * count;
    std::uint32_t vertices = 0, indices = 0;
    for (unsigned b = 0; b <= buffer; ++b) {
        vertices = U32At(bytes, kHeaderSize + 8u * b);
        indices = U32At(bytes, kHeaderSize + 8u * b + 4);
        if (b < buffer)
            at += std::uint64_t{vertices} * kVertexSize + std::uint64_t{indices} * 4;
    }
    // This covers the whole buffer, vertices and indices, so the loops below need no bounds checks
    // of their own.
    if (at + std::uint64_t{vertices} * kVertexSize + std::uint64_t{indices} * 4 > bytes.size()) {
        error = "网格文件不完整";
        return {};
    }
    if (vertices == 0 || indices < 3) {
        error = "网格没有面";
        return {};
    }
    std::string positions, normals, uvs;
    for (std::uint32_t v = 0; v < vertices; ++v) {
        const std::size_t p = static_cast<std::size_t>(at) + v * kVertexSize;
        const char* separator = v + 1 < vertices ? ",\n" : "\n";
        positions += "<" + Number(F32At(bytes, p)) + "," + Number(F32At(bytes, p + 4)) + "," + Number(F32At(bytes, p + 8)) + ">" + separator;
        normals += "<" + Number(F32At(bytes, p + 12)) + "," + Number(F32At(bytes, p + 16)) + "," + Number(F32At(bytes, p + 20)) + ">" + separator;
        // Picture rows run downwards, POV-Ray's v upwards, as in the inline meshes.
        uvs += "<" + Number(F32At(bytes, p + 28)) + "," + Number(-F32At(bytes, p + 32)) + ">" + separator;
    }
    const std::size_t first = static_cast<std::size_t>(at) + std::size_t{vertices} * kVertexSize;
    // Indices left over after the last full triple are dropped: 7 indices make 2 faces.
    const std::uint32_t faces = indices / 3;
    std::string faceText;
    for (std::uint32_t f = 0; f < faces; ++f) {
        std::uint32_t corner[3];
        for (std::uint32_t c = 0; c < 3; ++c) {
            corner[c] = U32At(bytes, first + (std::size_t{f} * 3 + c) * 4);
            // An index is tested against this buffer's own vertex count, as indices start from 0
            // in each buffer.
            if (corner[c] >= vertices) {
                error = "网格文件的顶点序号越界";
                return {};
            }
        }
        faceText += "<" + std::to_string(corner[0]) + "," + std::to_string(corner[1]) + "," + std::to_string(corner[2]) + ">"
            + (f + 1 < faces ? ",\n" : "\n");
    }
    const std::string n = std::to_string(vertices);
    return "vertex_vectors{" + n + ",\n" + positions + "}\nnormal_vectors{" + n + ",\n" + normals + "}\nuv_vectors{" + n
        + ",\n" + uvs + "}\nface_indices{" + std::to_string(faces) + ",\n" + faceText + "}\n";
}

// Works on a copy of the scene text. `options` may already be filled when an error is returned, so
// callers should look at `error` first.
PreparedScene PrepareScene(std::string_view sceneText, const std::filesystem::path& renderFolder)
{
    PreparedScene scene;
    std::string text(sceneText);

    if (const auto saved = TakeKeyword(text, "save_file")) {
        scene.options.push_back("Radiosity_File_Name=" + *saved);
        scene.options.push_back("Radiosity_To_File=on");
    }
    if (const auto loaded = TakeKeyword(text, "load_file")) {
        scene.options.push_back("Radiosity_File_Name=" + *loaded);
        scene.options.push_back("Radiosity_From_File=on");
    }

    // Mesh references become declared meshes, each file read once and each buffer declared once.
    std::map<std::string, int> fileNumbers;
    std::map<std::string, std::string> declared;  // "<file>#<buffer>" -> name
    std::map<std::string, std::string> files;
    std::string declarations;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // `from` is the first character not yet copied to `out`; each round copies the text before a
    // reference, writes the replacement and moves `from` past the closing "}}".
    for (std::size_t at = text.find(kReference); at != std::string::npos; at = text.find(kReference, from)) {
        const std::size_t pathStart = at + kReference.size();
        const std::size_t pathEnd = text.find('"', pathStart);
        const std::size_t close = pathEnd == std::string::npos ? pathEnd : text.find("}}", pathEnd);
        if (close == std::string::npos) {
            scene.error = "场景文件的网格引用不完整";
            return scene;
        }
        const std::string path = text.substr(pathStart, pathEnd - pathStart);
        const std::string tail = text.substr(pathEnd + 1, close - pathEnd - 1);  // " mesh_number N "
        const std::size_t numberAt = tail.find("mesh_number");
        int buffer = -1;
        if (numberAt == std::string::npos || !text::TryParseInt(tail.substr(numberAt + 11), buffer) || buffer < 0) {
            scene.error = "场景文件的网格引用不完整";
            return scene;
        }
        // A buffer used again finds its name here and only adds another object. For the first
        // file, buffer 2 becomes "object{QvMesh0_2}".
        const std::string key = path + "#" + std::to_string(buffer);
        auto name = declared.find(key);
        if (name == declared.end()) {
            if (!files.contains(path)) {
                const auto bytes = fs::ReadFile(path);
                if (!bytes) {
                    scene.error = "无法读取网格文件 " + path;
                    return scene;
                }
                files[path] = *bytes;
                // The size is taken before the insertion, so the first file gets number 0. Numbers
                // rather than paths keep the declared names valid identifiers.
                fileNumbers.emplace(path, static_cast<int>(fileNumbers.size()));
            }
            std::string error;
            const std::string body = PbdBufferMesh2(files[path], static_cast<unsigned>(buffer), error);
            if (body.empty()) {
                scene.error = error + "：" + path;
                return scene;
            }
            const std::string id = "QvMesh" + std::to_string(fileNumbers[path]) + "_" + std::to_string(buffer);
            declarations += "#declare " + id + "=mesh2{\n" + body + "}\n";
            name = declared.emplace(key, id).first;
        }
        out.append(text, from, at - from);
        out += "object{" + name->second + "}";
        from = close + 2;
    }
    out.append(text, from, std::string::npos);

    // Quoted files, line by line: comment lines carry node names, never files.
    Aliases aliases(renderFolder);
    // Declarations go first because POV-Ray must meet a name before its use. They hold only
    // numbers and no quotes, so they skip the scan below.
    std::string result = declarations;
    result.reserve(declarations.size() + out.size());
    std::size_t lineStart = 0;
    while (lineStart < out.size()) {
        std::size_t lineEnd = out.find('\n', lineStart);
        // The line keeps its newline; the last one may have none.
        lineEnd = lineEnd == std::string::npos ? out.size() : lineEnd + 1;
        std::string_view line(out.data() + lineStart, lineEnd - lineStart);
        if (line.starts_with("//") || line.find('"') == std::string_view::npos) {
            result.append(line);
        } else {
            std::size_t at = 0;
            while (true) {
                const std::size_t open = line.find('"', at);
                const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
                // No further pair of quotes: the rest of the line is copied as it stands, a lone
                // quote included. Strings are not followed across lines.
                if (close == std::string_view::npos) {
                    result.append(line.substr(at));
                    break;
                }
                // Copies up to and including the opening quote; the name and the closing quote
                // follow, so only the text between the quotes can change.
                result.append(line.substr(at, open + 1 - at));
                result += aliases.For(std::string(line.substr(open + 1, close - open - 1)));
                result.push_back('"');
                at = close + 1;
            }
        }
        lineStart = lineEnd;
    }
    scene.text = std::move(result);
    return scene;
}

}  // namespace platform::raytracer
