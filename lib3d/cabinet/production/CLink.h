// A connector (fitting) between the board that owns it and one neighbouring board, and the
// groove connector that cuts a back panel's or drawer bottom's groove into its neighbour.
#pragma once

#include "lib3d/cabinet/parts/HoleRecord.h"
#include "lib3d/scene/SceneCoordinates.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace irr::scene {
class ISceneNode;
}

namespace lib3d {

class CCabinetPart;

// Owned by its board's Links (shared so that holes can observe it without dangling). Part is
// the owner, Other an observer valid while the drilling that made the connector stands.
class CLink : public std::enable_shared_from_this<CLink> {
public:
    CLink() = default;
    virtual ~CLink() = default;
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;

    double X = 0.0;  // along the joint edge, mm
    double Y = 9.0;  // across it (through the thickness, or across the face)
    std::string Name;
    int Face = 0;      // the owning board's face, 0..5
    int FaceSide = 0;  // the large face (0 or 1) that takes a cam hole
    CCabinetPart* Part = nullptr;
    CCabinetPart* Other = nullptr;
    irr::scene::ISceneNode* ModelNode = nullptr;  // set by the realisation while shown
    double RotX = 0.0;
    double RotY = 0.0;
    double RotZ = 0.0;
    std::vector<HoleRecord> OwnHoles;  // copies of the holes MakeHoles made, for display

    // Drills the holes of the connector's kind into its board and its neighbour; answers the
    // number of OwnHoles. May rename the connector ("强力连接件", "双头连杆").
    virtual int MakeHoles();
    // The first other connector of the same board with the same Face, the same X, a non-zero
    // Y and the given name (any name when empty); null when none.
    [[nodiscard]] virtual CLink* FindTwin(std::string_view name) const;
    // The connector's point in its board's frame, from Face and the board's thin axis.
    [[nodiscard]] Vec3d GetHolePosition() const;
};

class CGrooveLink : public CLink {
public:
    double Length = 0.0;  // the joint's length
    double Depth = 0.0;
    double Delta = 0.0;   // extra groove width
    double MinDis = 0.0;  // a groove end this near the neighbour's edge runs out to it

    // Cuts one groove into the neighbour; answers 1, or 0 when it cuts none (no neighbour, or
    // thin axes that take no groove).
    int MakeHoles() override;
};

}  // namespace lib3d
