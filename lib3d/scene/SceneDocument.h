// The scene that a host scene load builds and the readers, writers and builders work on: the node
// lists, cameras, lights, meshes, outlines and node groups, the geometry records, the scene's
// pictures and its settings texts. The nodes belong to the engine's scene manager; the document
// only points at them (or holds a reference), so it must go before the device does (the
// controller declares it after its engine).
#pragma once

#include "lib3d/records/RecordText.h"
#include "lib3d/scene/GeometryRecords.h"
#include "lib3d/scene/IndexedNodeList.h"
#include "lib3d/scene/NodeGroups.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/WireOutlines.h"
#include "quvavr/IrrPtr.h"
#include "quvavr/SMaterial.h"

#include <ICameraSceneNode.h>
#include <ILightSceneNode.h>
#include <IMesh.h>
#include <ISceneNode.h>
#include <ITexture.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lib3d {

// A loaded mesh by its file name; entries without a name belong to the current scene.
struct MeshCacheEntry {
    std::string name;
    quvavr::IrrPtr<irr::scene::IMesh> mesh;
};

// The material names in the file of a 3DS model's mesh (the engine's reader drops them).
struct ModelMaterialNames {
    quvavr::IrrPtr<irr::scene::IMesh> mesh;  // held, so that no other mesh takes its address
    std::vector<std::string> names;
};

struct SceneDocument {
    std::vector<irr::scene::ISceneNode*> nodeList;       // every node the library made or loaded
    IndexedNodeList structureList;  // room structure; never selectable
    // The "NodeID"s of the scene text loaded last, with the handles of the nodes rebuilt from
    // them: commands that name a node by a record of that text find it here.
    std::map<int, std::uint32_t> savedNodeHandles;
    std::vector<irr::scene::ICameraSceneNode*> list3;    // the rooms' main cameras
    std::vector<irr::scene::ICameraSceneNode*> list4;    // the rooms' top cameras
    std::vector<irr::scene::ISceneNode*> floorList;      // the floors of the room shell
    std::vector<MeshCacheEntry> meshCache;
    std::vector<ModelMaterialNames> modelMaterialNames;  // read once per mesh and scene
    SceneLightList lights;
    WireOutlineStore outlines;    // wire outlines of the built nodes
    NodeGroupList nodeGroupList;  // the scene's node groups
    WallGeometryRecordList wallRecordList;        // the built walls' geometry
    SurfaceGeometryRecordList surfaceRecordList;  // the built floors' and ceilings' geometry
    FaceMaterialEntries faceMaterialTable;        // faces with a laid-material result

    irr::scene::ICameraSceneNode* mainCamera = nullptr;
    irr::scene::ICameraSceneNode* topCamera = nullptr;
    irr::scene::ICameraSceneNode* mapCamera = nullptr;
    irr::scene::ICameraSceneNode* auxCamera = nullptr;
    irr::scene::ILightSceneNode* mainLight = nullptr;
    irr::scene::ISceneNode* ceilingNode = nullptr;
    irr::scene::ISceneNode* floorNode = nullptr;
    irr::scene::ISceneNode* skyBox = nullptr;
    irr::video::ITexture* backdropTexture = nullptr;
    irr::video::ITexture* lightBandTexture = nullptr;  // made on first use, forgotten with the scene

    std::string globalSettingsText;   // "GsetData" of the scene description
    std::string ceilingSettingsText;  // "GceilData"
    int wireState = 0;
    int sceneMode = 0;
    int ceilingEdgeMode = 0;          // "VombEdge" of the scene description
    float ceilingEdgeHeight = 27.0f;  // the ceiling cornice's height below the ceiling
    float floorTextureRotation = 0.0f;  // of the last room record's floor

    // What the controller and its dialogs keep of the scene.
    std::vector<irr::scene::ILightSceneNode*> dialogLights;   // the lights listed by the light dialog
    TextList editedTextureNames;  // texture files of the material dialog's materials, slot for slot
    std::vector<quvavr::SMaterial> editedMaterials;  // the material dialog's copies, slot for slot
    // The slot the material dialog's copy button took, kept as a copy so that it outlives its node.
    std::optional<quvavr::SMaterial> copiedMaterial;
    std::pair<float, float> copiedTextureSize{0.0f, 0.0f};  // mm
    irr::scene::ISceneNode* helperCube = nullptr;
    irr::scene::ISceneNode* markerCube = nullptr;
    irr::scene::ISceneNode* personFigure = nullptr;
    std::string scenePath;  // scene file of the open design
    // The model files that pieces of the last scene text named and that were found nowhere (the
    // pieces stand as grey boxes), in the order first named, until the user is told; files that
    // the host downloads are not among them.
    std::vector<std::string> missingModelFiles;
    // The laid pictures that faces rebuilt from the plan kept products for but were found nowhere
    // (the faces show none), in the order first met, until the user is told.
    std::vector<std::string> missingLaidPictures;
    // The plan names of the plan's pieces that the scene held when its load ended: those it holds
    // no longer, however they went in 3D, the plan deletes.
    std::vector<std::string> builtPlanNames;
};

}  // namespace lib3d
