// libFuzzer target of the cabinet template files: single groups, compositions (wall panelling
// and ceilings included) and single-model templates. Any bytes are read or refused without a
// fault; a group that is read is saved and read back.
#include "FuzzFiles.h"

#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartFiles(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lib3d;
    const std::string path = fuzz::FilesScratch("t.xml", fuzz::AsText(data, size));
    const std::string saved = fuzz::FilesScratch("saved.xml", "");
    if (const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(path); group && SaveXml(*group, saved))
        (void)LoadSingleGroup(saved);
    const std::unique_ptr<CComposeGroup> kinds[] = {std::make_unique<CComposeGroup>(),
                                                    std::make_unique<CWallPanelGroup>(),
                                                    std::make_unique<CCeilingGroup>()};
    for (const auto& compose : kinds) {
        if (compose->LoadXml(path) && compose->SaveXml(saved)) {
            const std::unique_ptr<CGuiGroup> copy = compose->CloneGroup();
            fuzz::Check(copy->ChildCount() <= compose->ChildCount());
        }
    }
    (void)LoadObjectTemplate(path);
    return 0;
}
