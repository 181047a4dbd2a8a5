// A scene for cabinet model tests: records what the model asks of it, can refuse a node,
// answers the probes from the world boxes of the parts that have nodes, and the rest from
// the script fields. The trees a test adopts reach it; the run-wide production settings are
// reset after.
#pragma once

#include "lib3d/cabinet/parts/CGuiGroup.h"
#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/parts/CabinetScene.h"
#include "lib3d/cabinet/parts/ProductionSettings.h"
#include "lib3d/cabinet/parts/HoleRecord.h"

#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tests::support {

// Probes see parts as boxes aligned with the room axes (their eight corners in the room), so
// they fit cabinets without rotations. Directions: up, down, low x, high x, low y, high y.
class FakeCabinetScene : public lib3d::CabinetScene {
public:
    FakeCabinetScene();
    ~FakeCabinetScene() override;
    FakeCabinetScene(const FakeCabinetScene&) = delete;
    FakeCabinetScene& operator=(const FakeCabinetScene&) = delete;

    // Each entry as "<verb> <ObjectName>": add, refresh, delete, realise, refreshgroup,
    // deletegroup, fit; for connectors "destroylink <Name>" and "showlink <Name>" (a shown
    // connector gets a stand-in model node, a destroyed one loses it).
    std::vector<std::string> calls;
    // An add this answers true for makes no node.
    std::function<bool(const lib3d::CCabinetPart&)> refuseAdd;

    // ---- Script.
    std::optional<std::vector<double>> spaceLimits;  // answers ProbePartSpace instead of the boxes
    bool fitResult = true;
    std::vector<double> groupBay;                    // empty: no bay
    std::vector<lib3d::CCabinetPart*> bayBoards;
    std::string overlayTexture;
    std::vector<double> wallSpan;
    std::vector<lib3d::CGuiGroup*> compositions;

    // The session state the adopted trees reach: this scene and their parts' ids.
    lib3d::CabinetModelState state;
    // The part's tree joins this scene; answers the part.
    template <std::derived_from<lib3d::CCabinetPart> Kind>
    Kind& Adopt(Kind& part)
    {
        lib3d::CCabinetPart* root = &part;
        while (root->parent)
            root = root->parent;
        root->BindModel(&state);
        return part;
    }
    template <class Kind>
    Kind* Adopt(const std::unique_ptr<Kind>& part)
    {
        return &Adopt(*part);
    }
    // A tree just made, joined to this scene.
    template <std::derived_from<lib3d::CCabinetPart> Kind>
    [[nodiscard]] std::unique_ptr<Kind> Adopted(std::unique_ptr<Kind> part)
    {
        if (part)
            part->BindModel(&state);
        return part;
    }
    [[nodiscard]] lib3d::CCabinetPart* FindPart(lib3d::NodeID id) const { return lib3d::FindPartByNodeID(state, id); }

    // Parts that have a node now, in the order they got it (destroyed parts left out).
    [[nodiscard]] std::vector<lib3d::CCabinetPart*> PartsWithNodes() const;

    [[nodiscard]] bool SceneAddPart(lib3d::CCabinetPart& part) override;
    void SceneRefreshPart(lib3d::CCabinetPart& part) override;
    void SceneDeletePart(lib3d::CCabinetPart& part) override;
    [[nodiscard]] bool SceneRealiseGroup(lib3d::CGuiGroup& group) override;
    void SceneRefreshGroup(lib3d::CGuiGroup& group) override;
    void SceneDeleteGroup(lib3d::CGuiGroup& group) override;
    bool SceneFitGroupToBay(lib3d::CGuiGroup& group) override;
    int SceneGetGroupBay(lib3d::CGuiGroup& group, std::vector<double>& limits) override;
    int SceneFindBayBoards(lib3d::CGuiGroup& group, std::vector<lib3d::CCabinetPart*>& parts) override;
    int SceneFindNeighbourParts(const lib3d::CCabinetPart& part, std::vector<lib3d::CCabinetPart*>& parts) override;
    int SceneFindJoinedParts(const lib3d::CCabinetPart& part, std::vector<lib3d::CCabinetPart*>& parts) override;
    int SceneProbePartSpace(const lib3d::CCabinetPart& part, std::vector<double>& limits) override;
    [[nodiscard]] lib3d::Vec3d SceneMapPointBetweenParts(const lib3d::CCabinetPart& part, const lib3d::Vec3d& point,
                                                         const lib3d::CCabinetPart& other) override;
    [[nodiscard]] std::string SceneGetNodeOverlayTexture(const lib3d::CCabinetPart& part) override;
    int SceneGetWallSpan(lib3d::CGuiGroup& composition, std::vector<double>& span) override;
    void SceneDestroyConnector(lib3d::CLink& link) override;
    void SceneShowConnector(lib3d::CLink& link) override;
    [[nodiscard]] std::vector<lib3d::CGuiGroup*> CompositionList() const override;

private:
    void Forget(const lib3d::CCabinetPart& part);

    std::vector<lib3d::NodeID> nodes;  // ids, so a part destroyed behind our back is never read
};

// A test with the fake scene installed.
class CabinetModelTest : public ::testing::Test {
protected:
    FakeCabinetScene scene;
};

}  // namespace tests::support
