// What wall panelling and ceilings share: their template's root read into the composition,
// and the look-up of the panel, section and board files their templates name.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace platform::xml {
struct Document;
}

namespace lib3d {

class CGuiGroup;

inline constexpr std::string_view kWallPanelModelFolder = "\\定制产品\\护墙板\\models\\";
inline constexpr std::string_view kWallPanelSectionFolder = "\\定制产品\\护墙板\\sects\\";
inline constexpr std::string_view kCeilingModelFolder = "\\定制产品\\吊顶\\models\\";

// The path a file name of a panelling or ceiling template stands for: the text itself when it
// names a whole path, else under the program folder; when no file is there, its file name in
// `folder` (a "\" sub-path of the program folder). That path whether or not a file exists
// there; "" for an empty text and for a name that steps out of its folder.
[[nodiscard]] std::string PanelLibraryCandidate(std::string_view text, std::string_view folder);

// A panelling or ceiling template opened and its "//ComposeGroup" read into `group`: template
// file, Name, GoodsType, TempleName, BaseMat. None after "文件加载失败:" and the path, or
// "没找到ComposeGroup" (caption "提示"). The document owns the returned root.
struct PanelTemplateRoot {
    std::unique_ptr<platform::xml::Document> document;
    pugi::xml_node root;
};
[[nodiscard]] PanelTemplateRoot OpenPanelTemplate(std::string_view path, CGuiGroup& group);

// The root's variables and material (when it has one) into the group, whose children leave the
// scene and are destroyed.
void ReadPanelTemplateBody(pugi::xml_node root, CGuiGroup& group);

// Every child leaves the scene and is destroyed, the last first.
void DestroyPanelChildren(CGuiGroup& group);

}  // namespace lib3d
