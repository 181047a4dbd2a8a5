// The cabinet side of one scene controller: what the model's trees reach (their scene and
// their parts' ids), the cabinet lists and the realisation over them, reached through the
// session's host. While the controller has a device the realisation is the trees' scene.
#pragma once

#include "lib3d/cabinet/parts/CabinetModelState.h"
#include "lib3d/cabinet/realise/CabinetLists.h"
#include "lib3d/cabinet/realise/CabinetRealiser.h"
#include "lib3d/cabinet/realise/CabinetSceneHost.h"

#include <memory>

namespace lib3d {

class CabinetSession {
public:
    explicit CabinetSession(std::unique_ptr<CabinetSceneHost> host);
    // Every cabinet goes while the scene it stands in is still there.
    ~CabinetSession();
    CabinetSession(const CabinetSession&) = delete;
    CabinetSession& operator=(const CabinetSession&) = delete;

    // With a new device: the realisation becomes the model's scene.
    void Install();
    // Without a device the model runs sceneless; every cabinet goes first.
    void Uninstall();
    [[nodiscard]] bool Installed() const { return installed; }

    [[nodiscard]] CabinetModelState& Model() { return model; }
    [[nodiscard]] CabinetRealiser& Realiser() { return realiser; }
    [[nodiscard]] const CabinetRealiser& Realiser() const { return realiser; }
    [[nodiscard]] CabinetLists& Lists() { return lists; }

private:
    std::unique_ptr<CabinetSceneHost> host;
    // Before the lists: every part bound to it goes first.
    CabinetModelState model;
    CabinetLists lists;
    CabinetRealiser realiser{*host, lists, model};
    bool installed = false;
};

}  // namespace lib3d
