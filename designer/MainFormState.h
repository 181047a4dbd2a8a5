// The main window's state, by concern: the design in hand (DesignState.h), how the program was
// started, the plan editor's side and what the 3D library reported. The main window owns one of each.
#pragma once

#include "designer/DesignState.h"
#include "designer/Upubfuntion.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace designer {

// How the program was started: its command line and the start action read from it.
struct LaunchState {
    StringList CommandWords;
    int StartCode = 1;
    std::string StartUrl;
    std::string StartDownloadPath;  // where the start download goes; "" when refused
};

// The plan editor's side: its last texts, the drawing defaults and the save handshake.
struct PlanState {
    StringList PlanDataList;
    // The plan the last handshake brought (its first line); "" before any.
    [[nodiscard]] std::string Plan() const { return PlanDataList.empty() ? std::string() : PlanDataList.front(); }
    StringList ObjectNameList;
    std::string ObjectPropertyText;
    std::string VombObject;
    int DefaultWallHeight = 2700;
    int DefaultWallThick = 120;
    bool PlanDataArrived = false;
    bool ElementDragActive = false;
    std::chrono::milliseconds PlanDataWait{30000};
};

// The 3D library's window and its change lists, kept from one exchange to the next.
struct Exchange3dState {
    std::string PlanUpdateText;
    std::string FloorMapText;
    std::string DeletedNamesText;
    std::string MaterialText;
    std::string SelectionCaptionText = "物体属性";
    std::uint64_t D3dWindow = 0;
    int Qv3dVersionNumber = 100;
    int MotionCode = 0;
};

}  // namespace designer
