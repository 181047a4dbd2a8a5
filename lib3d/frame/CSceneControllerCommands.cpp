// The scene controller: the dispatchers of the scene commands and of the cabinet commands. Each
// case is one command; an id without a case ends with one new frame, as every command that
// changes the view does.
#include "lib3d/frame/CSceneController.h"
#include "protocol/HostProtocol.h"
#include "lib3d/records/RecordText.h"
#include "platform/text/Numbers.h"
#include "quvavr/NodeFields.h"

namespace lib3d {

bool CSceneController::SceneCommand(int id, std::string text)
{
    bool done = true;
    switch (id) {
    // Placing models.
    case CommandOpenModelFile:
        OpenModelFileCommand(text);
        break;
    case CommandClearScene:  // no frame
        ClearScene();
        return true;
    case CommandAddProduct:
        AddProductCommand(text);
        break;
    case CommandSaveOutline:
        if (!SaveOutlineCommand())
            return false;
        break;
    case CommandAskReplacement:  // no frame
        AskReplacementCommand();
        return true;
    case CommandReplaceSelection:
        if (!ReplaceSelectionCommand(text))
            return false;
        break;
    case CommandDropModel:
        DropModelCommand(text);
        break;
    case CommandCreatePlaceholder:
        CreateObjectFromParams(text);
        break;
    // Editing the selection.
    case CommandRotate:
    case CommandTurnX:
    case CommandTurnZ:
        TurnSelectionCommand(id, text);
        break;
    case CommandDeleteSelection:
        if (!DeleteCommand())
            return false;
        break;
    case CommandRemovePlaceholder:
        RemovePlaceholderCommand(text);
        break;
    case CommandSet2dName:  // no frame
        if (!IsListedModel(selection))
            return false;
        quvavr::SetNodeText(selection, "Qv2dName", text);
        return true;
    case CommandProductText:
        ProductTextCommand(text);
        break;
    case CommandRename:
        RenameCommand();
        break;
    case CommandMaterialAndGoods:
        MaterialAndGoodsCommand(text);
        break;
    case CommandUndo:
        UndoLastOperation();
        break;
    case CommandCopyInPlace:
        CopyInPlaceCommand();
        break;
    case CommandMirror:
        if (!MirrorCommand())
            return false;
        break;
    case CommandMirrorMesh:
        MirrorMeshCommand();
        break;
    case CommandPlaceFromParams:
        PlaceFromParamsCommand(text);
        break;
    // Edit dialogs, combining, alignment and the distances to the walls.
    case CommandSelectByName:
        SelectNodesByName();
        FocusEngineWindow();
        break;
    case CommandNodeSize:
        EditNodeTransform();
        FocusEngineWindow();
        break;
    case CommandCombineSelection:
        CombineSelectionCommand();
        break;
    case CommandAlignSelection:
        AlignSelectionCommand();
        break;
    case CommandSetWallDistance:
        SetWallDistanceCommand(text);
        break;
    case CommandWallPositionReport:
        WallPositionReportCommand();
        break;
    // The cabinet side: no cabinet in the scene, nothing to place on.
    case CommandCabinetDoors:
    case CommandWardrobe:
    case CommandDoorPanelMaterial:
        return false;
    case CommandCurtain:
        if (GetRecordValue("NodeID", text).empty())
            return false;
        break;
    case CommandModelMirrors:
        modelMirrorsEnabled = platform::text::ParseInt(text) == 1 ? 1 : 0;
        break;
    case CommandSameRoomOnly:  // only what stands in the camera's room
        sameRoomOnly = platform::text::ParseInt(text) == 1 ? 1 : 0;
        break;
    case CommandMakeGroup:
    case CommandDissolveGroup:
    case CommandSaveGroup:
    case CommandEditGroup:
        GroupCommand(id, text);
        break;
    case CommandSaveSceneText:
        done = SaveSceneCommand(text, true);
        break;
    case CommandSave3dcScene:
    case CommandSaveCvrScene:
        done = SaveBinarySceneCommand(id, text);
        break;
    case CommandOpenSceneFile:
        OpenSceneFileCommand(text);
        break;
    case CommandBasicSceneText:
    case CommandRenderSceneText:
        done = SaveSceneVariantCommand(id, text);
        break;
    case CommandRender:
        if (!RenderCommand(text))
            return false;  // kept the open render, or nothing was started
        break;
    case CommandExportModel:
    case CommandPicturePanels:
    case CommandModelFilesTo:
    case CommandScaleFile:
        return EndCommand(ModelFileCommand(id, text));
    // Printing, pictures, counts and scene states.
    case CommandPrintSetup:
    case CommandPrint:
    case CommandHelp:
    case CommandQuitViewer:
    case CommandSceneCounts:
    case CommandVemoCount:
    case CommandWallBrightness:
    case CommandViewCopyAndCounts:
    case CommandClearWholeScene:
    case CommandDayNight:
    case CommandBakeState:
    case CommandMapCorner:
        return EndCommand(PictureCommand(id, text));
    case CommandPackModel:
    case CommandCountedPackages:
        ModelPackageCommand(id, text);
        break;
    case CommandWritePlanFile:  // no frame
        WritePlanFileCommand(text);
        return true;
    case CommandBuildHouse:  // no frame
    case CommandSaveHouse:
    case CommandSaveSelectionMaterials:
    case CommandSaveSceneMaterials:
        ExchangeFileCommand(id, text);
        return true;
    case CommandApplySceneMaterials:
        ExchangeFileCommand(id, text);
        break;
    case CommandSceneChanges:
    case CommandSelectionProduct:
    case CommandGoodsList:
    case CommandRoomSubParts:
        if (!SceneReportCommand(id, text))
            return false;
        break;
    // Subdivision, light bands, cornices and edge strips, ceiling products.
    case CommandSubdivideNode:
        SubdivideSelectionCommand(text);
        break;
    case CommandSubdivideWalls:
        SubdivideWallsCommand(text);
        break;
    case CommandPlaceByParams:
        PlaceNodeFromParams(text);
        RenderFrame();
        break;
    case CommandCeilingLightBand:
        return EndCommand(CeilingLightBandCommand(text));
    case CommandLightBandAtCursor:
        LightBandAtCursorCommand(text);
        break;
    case CommandEdgeStripHeight:
        EdgeStripHeightCommand(text);
        break;
    case CommandFlipCornice:
        FlipCorniceCommand();
        break;
    case CommandReplaceProduct:
        ReplaceProductCommand(text);
        break;
    // View, cameras, options and lights.
    case CommandCameraView:
    case CommandTopView:
    case CommandInitialView:
    case CommandAxisView:
    case CommandBackground:
    case CommandZoomIn:
    case CommandZoomOut:
    case CommandCameraReport:
    case CommandViewStep:
    case CommandCameraSettings:
    case CommandViewDragMode:
    case CommandParallelView:
    case CommandResizeView:
        return EndCommand(ViewCommand(id, text));
    case CommandPlaceCamera:
    case CommandLookThrough:
    case CommandCameraList:
    case CommandSelectByHandle:
    case CommandTargetCamera:
    case CommandMoveCamera:
        return EndCommand(CameraCommand(id, text));
    case CommandShowMap:
    case CommandLogo:
    case CommandOutlines:
    case CommandRemoveBackground:
    case CommandArrowStep:
    case CommandCeilingView:
    case CommandModelReader:
    case CommandPersonFigureSwitch:
    case CommandSpareSwitch:
    case CommandOrbitStep:
    case CommandLightLimitOff:
    case CommandEmptyRecordCaches:
    case CommandWireframe:
    case CommandMoveObjects:
    case CommandSunLight:
    case CommandViewPicture:
    case CommandDragStyle:
    case CommandHideShow:
    case CommandStructureDelete:
    case CommandHideCeilings:
        return EndCommand(OptionCommand(id, text));
    case CommandLightSettings:
    case CommandLampLight:
    case CommandWindowLight:
    case CommandSwitchLamp:
    case CommandSetLampLight:
    case CommandReportLampLight:
        return EndCommand(LightCommand(id, text));
    // Textures, colours and materials.
    case CommandMaterial:
    case CommandDropMaterial:
    case CommandSaveModelMaterials:
    case CommandEmptySlotTexture:
    case CommandLoadPersonFigure:
    case CommandStructurePicture:
    case CommandMaterialText:
    case CommandKeepMaterials:
    case CommandRestoreMaterials:
    case CommandSwitchMaterialTypes:
        if (!TextureCommand(id, text))
            return true;
        break;
    case CommandMaterialEditor:
        EditSelectionMaterial(0);
        FocusEngineWindow();
        break;
    case CommandColour:
    case CommandSlotColour:
    case CommandPartsColour:
    case CommandWallEmissive:
    case CommandWebSurfaceMaterial:
    case CommandComposeProduct:
    case CommandAskComposition:
    case CommandDownloadedMaterial:
        if (!ColourCommand(id, text))
            return true;
        break;
    case CommandPrefixMaterial:
    case CommandTextureMapping:
    case CommandSurfaceOutline:
    case CommandLaidPicture:
    case CommandPanelMaterial:
        if (!SurfaceCommand(id, text))
            return true;
        break;
    case CommandMaterialList:
    case CommandFloorArea:
    case CommandMaterialData:
        if (!MaterialReportCommand(id))
            return true;
        break;
    default:
        break;
    }
    RenderFrame();
    return done;
}

bool CSceneController::CabinetCommand(int id, [[maybe_unused]] std::string text)
{
    bool done = true;
    switch (id) {
    case CommandCabinetSaveSceneText:
        done = SaveSceneCommand(text, false);
        break;
    case CommandTemplateSceneText:
        done = SaveSceneVariantCommand(id, text);
        break;
    case CommandViewPictureFile:  // its own frames only
        SaveViewPicture(text);
        return true;
    default:
        break;
    }
    RenderFrame();
    return done;
}

}  // namespace lib3d
