// The two door readers over the cabinet template reader's part builders.
#include "lib3d/cabinet/templates/DoorTemplateReader.h"

#include "lib3d/cabinet/groups/CSlidingDoor.h"
#include "lib3d/cabinet/templates/CabinetTemplateReader.h"
#include "lib3d/cabinet/parts/TemplateXml.h"
#include "lib3d/records/PathText.h"
#include "lib3d/records/TextMatch.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace lib3d {
namespace {

constexpr std::array<std::string_view, 6> kDoorClasses = {"panel", "vbar", "hbar", "dbar", "loftframe", "model"};

bool IsDoorClass(std::string_view className)
{
    for (std::string_view kind : kDoorClasses) {
        if (className == kind)
            return true;
    }
    return false;
}

// The header, with the template name from the file when it has none; `hinged` reads no door
// or track type.
void ReadDoorHeader(pugi::xml_node element, CSlidingDoor& door, bool hinged)
{
    door.placement.ObjectName = XmlText(element, "Name");
    door.GoodsType = XmlText(element, "GoodsType");
    door.FrameGroup = XmlText(element, "FrameGroup");
    if (!hinged) {
        ReadXmlInt(element, "DoorType", door.frameSet.DoorType);
        ReadXmlInt(element, "TrackType", door.frameSet.TrackType);
    }
    door.TempleName = XmlText(element, "TempleName");
    ReadXmlInt(element, "AlignX", door.AlignX);
    ReadXmlInt(element, "AlignZ", door.AlignZ);
    ReadXmlInt(element, "AlignY", door.AlignY);
    ReadXmlInt(element, "MoveType", door.MoveType);
    ReadXmlInt(element, "AutoRot", door.AutoRot);
    door.BaseMat = XmlText(element, "BaseMat");
    door.LinkCode = XmlText(element, "LinkCode");
    door.pid = XmlText(element, "pid");
    door.Pm2dFile = XmlText(element, "Pm2dFile");
    door.Lm2dFile = XmlText(element, "Lm2dFile");
    door.Cm2dFile = XmlText(element, "Cm2dFile");
    door.placement.RotationZ = XmlReal(element, "az");
    door.RotationX = XmlReal(element, "ax");
    door.RotationY = XmlReal(element, "ay");
    if (door.TempleName.empty() && !door.TemplateFile.empty())
        door.TempleName = GetFileBaseName(door.TemplateFile);
}

void ReadDoorBody(pugi::xml_node element, CSlidingDoor& door)
{
    if (const pugi::xml_node material = XmlChild(element, "Material"))
        ReadMaterialElement(material, door.material);
    ReadVarList(element, door.variables);
    // The parts of an earlier reading go with their pointers, not only the pointers.
    DestroyTemplateParts(door);
    door.ClearRoles();
    TemplatePartReading reading(door);
    reading.columnsTakeGroupMaterial = false;
    for (pugi::xml_node object : XmlChild(element, "ObjectList").children("Object")) {
        if (!IsDoorClass(XmlText(object, "class")))
            continue;
        std::unique_ptr<CCabinetPart> built = BuildTemplatePart(object, reading);
        if (!built)
            continue;
        CCabinetPart& part = *door.AddChild(std::move(built));
        AssignDoorRole(door, part, XmlText(object, "type"));
        ReadTemplatePartCommon(object, part);
    }
}

}  // namespace

bool ReadSlidingDoorTemplate(pugi::xml_node element, CSlidingDoor& door)
{
    ReadDoorHeader(element, door, false);
    ReadDoorBody(element, door);
    if (!door.FrameGroup.empty())
        (void)door.ReloadFrameSet();
    return true;
}

bool ReadPivotDoorTemplate(pugi::xml_node element, CPivotDoor& door)
{
    ReadDoorHeader(element, door, true);
    if (element.attribute("OpenDir")) {
        ReadXmlInt(element, "OpenDir", door.OpenDir);
    } else if (Contains(door.placement.ObjectName, "右开") || Contains(door.TempleName, "右开")) {
        door.OpenDir = 1;
    }
    ReadDoorBody(element, door);
    if (!door.FrameGroup.empty())
        (void)door.ReloadFrameSet();
    return true;
}

}  // namespace lib3d
