// Loading cabinet template files into groups: whole single-cabinet templates, the `SingleGroup`
// elements of composition documents, single-model templates, and the kind of a template.
// Results are new, owned by the caller, without scene nodes. Failures show the message the
// user is owed ("文件加载失败:", "没找到SingleGroup", ...) through platform/ui and return none.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform::xml {
struct Document;
}

namespace lib3d {

class CGuiGroup;
class CModelPart;

// The most parts (`Object` elements) a template document may hold: a wardrobe of many bays has
// some hundreds; reading a hundred thousand takes half a minute and a gigabyte.
inline constexpr std::size_t MaxTemplateParts = 20000;

// The loaded template document; none after "文件加载失败:" and the path (caption "提示"), after
// "模板部件过多（超过20000个），无法加载:" and the path for a document of more than
// MaxTemplateParts parts, and silently for a document without any element.
[[nodiscard]] std::unique_ptr<platform::xml::Document> OpenTemplateDocument(std::string_view path);

// The group of the template file, of the class its kind selects, with its variables, parts,
// evaluated sizes (not for wine racks and slotted boards), link code and 2D drawings; a door
// with its roles and frame set. None for a file that does not load, has no `SingleGroup` or
// is a slotted board whose section is missing.
[[nodiscard]] std::unique_ptr<CGuiGroup> LoadSingleGroup(std::string_view path);

// The group of one `SingleGroup` element, by its kind; nothing evaluated and no file read
// beside a template.
[[nodiscard]] std::unique_ptr<CGuiGroup> BuildGroupByKind(pugi::xml_node element);

// The `GoodsType` of the file's `SingleGroup`; "" when the file does not load or has none.
[[nodiscard]] std::string PeekSingleGroupType(std::string_view path);

// The model part of a single-model template (its `Object` of class "model"); none when the
// file does not load, holds no such object or its model file is missing.
[[nodiscard]] std::unique_ptr<CModelPart> LoadObjectTemplate(std::string_view path);

}  // namespace lib3d
