// The builders that a host scene load hands its texts to. They live in the layers above the
// controller (the scene description walk, the saved-scene and scene-file readers, model
// loading); the library
// gives every controller it makes its own set, tests give theirs. A builder left empty leaves
// its step out, as a scene that builds nothing there.
#pragma once

#include "lib3d/records/GlobalState.h"

#include <ISceneNode.h>
#include <SColor.h>

#include <functional>
#include <string_view>

namespace lib3d {

class CSceneController;

struct SceneBuilders {
    // Type 0: `BuildSceneFromDescription` with the plan's scene description.
    std::function<void(CSceneController&, std::string_view text)> buildSceneFromDescription;
    // Types 1 and 4: `LoadSceneRecords` with saved scene records.
    std::function<void(CSceneController&, std::string_view text)> loadSceneRecords;
    // Type 3: `ReadSceneFile` with the lower-case path of the binary scene file.
    std::function<void(CSceneController&, std::string_view path)> readSceneFile;
    // Type 2 and the person figure: `CSceneController::LoadModelNode`, a new node for the model
    // file (made the selection, not listed), or null when it cannot be loaded (the loader tells
    // the user).
    std::function<irr::scene::ISceneNode*(CSceneController&, std::string_view path)> loadModelNode;
    // `SaveSceneText`: the scene text file at the path with its side folder (the user is told
    // when it cannot be written). False when nothing was saved.
    std::function<bool(CSceneController&, std::string_view path)> saveSceneText;
    // `WriteSceneFile`: the binary scene file (".cvr", or ".3dc" by its extension) of the nodes
    // the selection text chooses, with its side folder. False when the user was told of a failure.
    std::function<bool(CSceneController&, std::string_view path, std::string_view selection)> writeSceneFile;
    // `SaveSceneTextBasic`, `SaveRenderSceneText` and `SaveSceneTemplateText`: the other scene
    // texts (the user is told when one cannot be written; the template posts its notice).
    std::function<bool(CSceneController&, std::string_view path)> saveSceneTextBasic;
    std::function<bool(CSceneController&, std::string_view path, bool allNodes, int copyMode)> saveRenderSceneText;
    std::function<bool(CSceneController&, std::string_view path, bool allNodes, int copyMode)> saveSceneTemplateText;
    // `WritePlanFile`: the binary plan file at the path (the user is told when it cannot be
    // written).
    std::function<void(CSceneController&, std::string_view path)> writePlanFile;
};

}  // namespace lib3d
