// libFuzzer target of the cabinet template files: single groups, compositions (wall panelling
// and ceilings included) and single-model templates. Any bytes are read or refused without a
// fault; a group that is read is saved and read back; a composition that is read is realised in a
// null-driver scene, where every part stands finite within the range of a typed number and so do
// the scene's bounds; no save writes a number that is not finite.
#include "FuzzSupport.h"

#include "lib3d/cabinet/compose/CCeilingGroup.h"
#include "lib3d/cabinet/compose/CComposeGroup.h"
#include "lib3d/cabinet/compose/CWallPanelGroup.h"
#include "lib3d/cabinet/parts/CModelPart.h"
#include "lib3d/cabinet/realise/CabinetLists.h"
#include "lib3d/cabinet/templates/CabinetTemplateLoader.h"
#include "lib3d/cabinet/templates/CabinetTemplateWriter.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/mesh/HitTests.h"
#include "lib3d/records/NumberText.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/UiBackend.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

// The attributes the writers fill with numbers, or with formulas in a number's place.
constexpr std::string_view kNumberAttributes[] = {
    "Value", "Min",   "Max", "Exp", "width", "height", "depth", "x",          "y",        "z",        "xpos",
    "ypos",  "zpos",  "ax",  "ay",  "az",    "angle",  "Left",  "shapewidth", "lx",       "ly",       "r1",
    "r2",    "r3",    "sw",  "cwidth", "cdepth", "CeilSize", "Thick", "TrackWidth", "TrackLength", "rotate",
    "reflect", "shininess", "bumpy", "touming"};

// The whole text is a number that is not finite, as a C reader takes it.
bool NonFiniteNumber(const char* text)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    return *end == '\0' && !std::isfinite(value);
}

void CheckNumbers(pugi::xml_node node)
{
    for (pugi::xml_node element = node.first_child(); element; element = element.next_sibling()) {
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (std::find(std::begin(kNumberAttributes), std::end(kNumberAttributes), name) != std::end(kNumberAttributes))
                fuzz::Check(!NonFiniteNumber(attribute.value()));
        }
        CheckNumbers(element);
    }
}

void CheckSavedNumbers(const std::string& path)
{
    pugi::xml_document document;
    if (document.load_file(path.c_str()))
        CheckNumbers(document);
}

bool InRange(double value)
{
    return std::isfinite(value) && std::fabs(value) <= lib3d::kMaxRecordNumber;
}

bool Finite(const irr::core::vector3df& v)
{
    return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

void CheckRealised(const lib3d::CComposeGroup& composition)
{
    std::vector<lib3d::CCabinetPart*> parts;
    composition.CollectParts(parts, "");
    for (const lib3d::CCabinetPart* part : parts) {
        if (!part->sceneNode)
            continue;
        const lib3d::ObjectPlacement& p = part->placement;
        fuzz::Check(InRange(p.SizeX) && InRange(p.SizeY) && InRange(p.SizeZ));
        fuzz::Check(InRange(p.PositionX) && InRange(p.PositionY) && InRange(p.PositionZ));
        const irr::core::aabbox3df box = lib3d::WorldBox(*part->sceneNode);
        fuzz::Check(Finite(box.MinEdge) && Finite(box.MaxEdge));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    // Only the newest message boxes are kept, or millions of runs would fill the memory.
    static platform::ui::RecordingUi* const ui = new platform::ui::RecordingUi(false, 16);
    (void)platform::ui::InstallBackend(ui);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lib3d;
    CSceneController& controller = fuzz::NullController();
    const std::string path = fuzz::ScratchFile("t.xml", fuzz::AsText(data, size));
    const std::string saved = fuzz::ScratchFile("saved.xml", "");
    if (const std::unique_ptr<CGuiGroup> group = LoadSingleGroup(path); group && SaveXml(*group, saved)) {
        CheckSavedNumbers(saved);
        (void)LoadSingleGroup(saved);
    }
    const std::unique_ptr<CComposeGroup> kinds[] = {std::make_unique<CComposeGroup>(),
                                                    std::make_unique<CWallPanelGroup>(),
                                                    std::make_unique<CCeilingGroup>()};
    for (const auto& compose : kinds) {
        if (compose->LoadXml(path) && compose->SaveXml(saved)) {
            CheckSavedNumbers(saved);
            const std::unique_ptr<CGuiGroup> copy = compose->CloneGroup();
            fuzz::Check(copy->ChildCount() <= compose->ChildCount());
        }
    }

    if (auto composition = std::make_unique<CComposeGroup>(); composition->LoadXml(path)) {
        CabinetRealiser& realiser = controller.session.cabinet.Realiser();
        realiser.Adopt(*composition);
        CComposeGroup& listed = *composition;
        controller.session.cabinet.Lists().compositions.push_back(std::move(composition));
        (void)realiser.RealiseComposition(listed, false);
        CheckRealised(listed);
        const irr::core::aabbox3df bounds = GetNodesBoundingBox(controller.session.document.nodeList);
        fuzz::Check(Finite(bounds.MinEdge) && Finite(bounds.MaxEdge));
        if (listed.SaveXml(saved))
            CheckSavedNumbers(saved);
    }
    (void)LoadObjectTemplate(path);
    return 0;
}
