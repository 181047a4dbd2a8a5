// The production record of a part.
#include "lib3d/cabinet/model/production/PartBomRecord.h"

#include "lib3d/cabinet/model/CCabinetPart.h"
#include "lib3d/cabinet/model/CabinetModelState.h"
#include "lib3d/cabinet/model/TemplateXml.h"

#include <string>

namespace lib3d {

// Appends an Object element with class, name and id for a part that is visible and measures at
// least 1 in each direction; others add nothing to the parent.
void WritePartBomRecord(pugi::xml_node parent, CCabinetPart& part)
{
    const ObjectPlacement& p = part.placement;
    if (part.visible == 0 || p.SizeX < 1.0 || p.SizeY < 1.0 || p.SizeZ < 1.0)
        return;
    pugi::xml_node object = AppendXmlElement(parent, "Object");
    SetXmlAttrText(object, "class", p.ClassName);
    SetXmlAttrText(object, "Name", p.ObjectName);
    // PartNodeID may register the part here, which is why the part is not const.
    SetXmlAttrText(object, "NodeID", std::to_string(PartNodeID(part).v));
}

}  // namespace lib3d
