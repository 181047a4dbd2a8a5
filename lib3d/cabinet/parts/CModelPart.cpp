// A fitted model.
#include "lib3d/cabinet/parts/CModelPart.h"

#include "lib3d/cabinet/parts/CPanelPart.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/TextMatch.h"

namespace lib3d {

CModelPart::CModelPart()
{
    placement.ClassName = "model";
    keepmat = 1;
}

std::unique_ptr<CCabinetPart> CModelPart::Clone() const
{
    auto copy = CloneBase<CModelPart>();
    copy->modelfile = modelfile;
    copy->shape = shape;
    copy->ModelData = ModelData;
    copy->Flip = Flip;
    return copy;
}

Vec3d CModelPart::GetPivotOffset() const
{
    if (Contains(placement.ObjectName, "拉手"))
        return {};
    return FootprintCentre(*this);
}

std::string CModelPart::ModelFlipText() const
{
    // The key goes by the class name, which a reader may have set otherwise.
    if (placement.ClassName != "model")
        return {};
    return "&Flip=" + IntToText(Flip);
}

}  // namespace lib3d
