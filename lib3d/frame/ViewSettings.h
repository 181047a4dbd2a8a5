// Library-wide view settings that live beside the scene controller: one each, built when the
// library loads; they survive scene changes unless a loader resets them.
#pragma once

#include <ISceneNode.h>

#include <cstdint>
#include <string>

namespace lib3d {

extern std::uint8_t RedrawEnabled;           // frames are drawn only while set
extern std::uint8_t SceneLoaded;             // set by every scene load, never cleared
extern std::uint8_t MoveObjectsEnabled;      // objects may be picked and dragged with the left button
extern std::uint8_t ShowReflections;         // mirror passes are drawn
extern std::uint8_t HideCeilingsInTopView;   // ceilings are hidden while the top camera is active
extern std::uint8_t ViewWidgetVisible;       // the view widget picture is drawn and clickable
extern int DragAxisMode;                     // 0 ground plane, 1 along y, 2 along x, 3 along z
extern std::uint8_t ConfirmStructureDelete;  // ask before deleting walls, floors or ceilings
extern int MapCorner;                        // 0 top-right, 1 top-left, other values: no map box
extern float ViewScale;                      // pan step of the top camera, zoom of the auxiliary camera
extern float CameraFov;                      // field of view of the main camera, degrees
extern int SunLight;                         // brightness 0..255 of the lights made after a load
extern float WalkProbe;                      // length of the main camera's forward collision probe
extern unsigned PolygonLimit;                // above it nodes draw simplified while the view is dragged
extern std::uint8_t SubdivideKind3;          // walls are subdivided after a load
extern int SpaceType;                        // the description's SpaceType: 1 a single space seen from above
extern std::string PersonFigureFile;
extern std::string TemplateFile;             // "TempleFile" of a scene-file text
extern irr::scene::ISceneNode* SceneRootNode;  // the scene manager's root after the last load

}  // namespace lib3d
