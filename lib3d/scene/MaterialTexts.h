// The lighter material-text operations of the scene commands: colours and surface values from
// a material text, a downloaded material file with its pictures, and two small text helpers.
#pragma once

#include "lib3d/scene/NodeMaterialText.h"
#include "lib3d/scene/SceneDocument.h"

#include <ISceneNode.h>
#include <IVideoDriver.h>

#include <string>
#include <string_view>

namespace lib3d {

// `ApplyMaterialText`: record k of the text sets slot k-1, up to the node's last slot: shininess,
// ambient and specular colours (fields 10 to 12, when the record has them), the diffuse colour's
// red, green and blue (field 2), the emissive colour (3), relief (7), self-illumination (8, on
// above 0) and reflection (9). Types, the diffuse alpha, pictures, shadows and the other flags
// stay. A text of fewer than two records changes nothing; fields a record lacks stay too.
void ApplyMaterialText(irr::scene::ISceneNode* node, std::string_view text);

// `ApplyMaterialFile`: applies a material file that arrived with its pictures beside it. Each
// picture the text names is looked for by its file name in the file's folder, copied there
// under the MD5 of its content plus its extension (an existing copy is used as it is), renamed
// so in the text, and the picture under its sent name removed once the copy is there. Names
// that would leave the folder are not touched. The text then goes on the node with
// LoadMeshTextures. A missing or unreadable file, or a text of fewer than two records, does
// nothing.
void ApplyMaterialFile(irr::scene::ISceneNode* node, std::string_view path, const MaterialTextServices& services);

// The material services of a scene: pictures loaded by the driver and looked up in the picture
// folders, shadows attached, light bands given the document's band picture.
[[nodiscard]] MaterialTextServices SceneMaterialServices(irr::video::IVideoDriver& driver, SceneDocument& document);

// `ApplyMaterialSummary`: a material summary (LoadMeshTextures) put back on the node with the
// scene's material services.
void ApplyMaterialSummary(irr::video::IVideoDriver& driver, SceneDocument& document, irr::scene::ISceneNode* node,
                          std::string_view summary);

// `GetMaterialTextField`: field 5 (the picture) of record `record`; "" when the text has no
// such record or the record no such field.
[[nodiscard]] std::string GetMaterialTextField(std::string_view text, int record);

// `CStringToInt`: the integer at the start of the text (C atoi rule); 0 when there is none.
[[nodiscard]] int CStringToInt(std::string_view text);

}  // namespace lib3d
