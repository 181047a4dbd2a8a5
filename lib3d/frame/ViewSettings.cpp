// Library-wide view settings, with their values when the library loads.
#include "lib3d/frame/ViewSettings.h"

namespace lib3d {

std::uint8_t RedrawEnabled = 0;
std::uint8_t SceneLoaded = 0;
std::uint8_t MoveObjectsEnabled = 1;
std::uint8_t ShowReflections = 1;
std::uint8_t HideCeilingsInTopView = 1;
std::uint8_t ViewWidgetVisible = 0;
int DragAxisMode = 0;
std::uint8_t ConfirmStructureDelete = 0;
int MapCorner = 0;
float ViewScale = 1.0f;
float CameraFov = 100.0f;
int SunLight = 128;
float WalkProbe = 5.0f;
unsigned PolygonLimit = 8000000;
std::uint8_t SubdivideKind3 = 1;
int SpaceType = 0;
std::string PersonFigureFile;
std::string TemplateFile;
irr::scene::ISceneNode* SceneRootNode = nullptr;

}  // namespace lib3d
