// The main window's state, by concern: the design in hand, how the program was started, the plan
// editor's side and what the 3D library reported. Plain values; the main window owns one of each.
#pragma once

#include "designer/DesignDocumentSave.h"
#include "designer/Upubfuntion.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace designer {

// The design in hand: the files it came from and goes to, and the scene text shown for it.
struct DesignState {
    std::string Qv3dFilePath;
    // The ".cfd" the design was opened from or saved to offline last; "" once the plan is cleared.
    std::string LocalDesignPath;
    // The files on disk this design wrote or was opened from; forgotten with the path.
    OwnFiles LocalDesignFiles;
    // Where the user last opened, saved or merged a design: every dialog of a design starts there.
    // Kept when the plan is cleared, and in the settings for the next start.
    std::string LastDesignFolder;
    std::string Qv3dScenePath;
    std::string WebSampleQvp;
    std::string HouseId;
    std::string ProjectId;
    int CurrentSceneType = 0;
    std::string CurrentSceneText;
    // A render asked for in the plan view: sent once the 3D scene it needs is shown.
    std::string PendingRenderText;
    // The library holds this design's scene, which its plan cannot build again (a scene file
    // opened without a plan beside it, a design whose plan has no wall or floor): the plan view
    // leaves that scene standing, and its saves, the backup, 清单 and 三维 take it as it stands.
    // Set when an opened scene is shown; cleared with the plan.
    bool SceneWithoutPlan = false;
};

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
