// libFuzzer target of the XML files the library reads: shapes and sections, their profile and
// version, groups, light presets, house files (read and written back) and scene material files.
// Any bytes are read or refused without a fault.
#include "FuzzSupport.h"

#include "lib3d/formats/HouseXml.h"
#include "lib3d/formats/SceneMaterialXml.h"
#include "lib3d/scene/models/GroupXml.h"
#include "lib3d/scene/LightPresets.h"
#include "lib3d/scene/ShapeXml.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lib3d;
    const std::string path = fuzz::ScratchFile("shape.xml", fuzz::AsText(data, size));
    OutlineShape shape;
    if (ReadShapeXml(path, shape))
        fuzz::Check(shape.vertexCount == static_cast<int>(shape.points.size()));
    QvShapesProfile profile;
    (void)ReadQvShapesXml(path, profile);
    std::int32_t version = 0;
    (void)ReadQvShapesVersion(path, version);
    GroupFileRecord group;
    (void)ReadGroupXml(group, path);
    (void)LoadLightPresets(path);
    HouseFile house;
    if (LoadHouseObjects(house, path) == 1)
        (void)SaveHouseObjects(house, fuzz::ScratchFile("house-out.xml", ""));
    SceneModelRecordList records;
    (void)ReadCvrSceneXml(records, path);
    return 0;
}
