// The host protocol's event texts.
#include "protocol/HostProtocol.h"

#include "platform/text/Numbers.h"

namespace protocol {

std::string_view HostEventName(HostEvent event)
{
    switch (event) {
    case HostEvent::AllDelData: return "AllDelData";
    case HostEvent::AllFloorMap: return "AllFloorMap";
    case HostEvent::AllMatData: return "AllMatData";
    case HostEvent::AllQv2Data: return "AllQv2Data";
    case HostEvent::AllSceneLoaded: return "AllSceneLoaded";
    case HostEvent::AllYshInfo: return "AllYshInfo";
    case HostEvent::AllYshModel: return "AllYshModel";
    case HostEvent::CameraData: return "CameraData";
    case HostEvent::ComposeGroup: return "ComposeGroup";
    case HostEvent::ComposeInfo: return "ComposeInfo";
    case HostEvent::Delete: return "Delete";
    case HostEvent::EditGroup: return "EditGroup";
    case HostEvent::LightSet: return "LightSet";
    case HostEvent::LoadProgress: return "LoadProgress";
    case HostEvent::MagicFace: return "MagicFace";
    case HostEvent::NewPivotDoor: return "NewPivotDoor";
    case HostEvent::NodeWallPos: return "NodeWallPos";
    case HostEvent::PartsCompose: return "PartsCompose";
    case HostEvent::PartsCount: return "PartsCount";
    case HostEvent::PhotoFile: return "PhotoFile";
    case HostEvent::RefGroup: return "RefGroup";
    case HostEvent::Refresh: return "Refresh";
    case HostEvent::RoomSize: return "RoomSize";
    case HostEvent::RoomSubParts: return "RoomSubParts";
    case HostEvent::SaveParts: return "SaveParts";
    case HostEvent::SelectPerson: return "SelectPerson";
    case HostEvent::SelectionPlace: return "SelectionPlace";
    case HostEvent::SendQvpCount: return "SendQvpCount";
    case HostEvent::SendBakeState: return "SendBakeState";
    case HostEvent::SendFloorArea: return "SendFloorArea";
    case HostEvent::SendGuiPos: return "SendGuiPos";
    case HostEvent::SendMatData: return "SendMatData";
    case HostEvent::SendMatList: return "SendMatList";
    case HostEvent::SendTemple: return "SendTemple";
    case HostEvent::ShowPartsInfo: return "ShowPartsInfo";
    case HostEvent::ShowMessage: return "ShowMessage";
    case HostEvent::ShowPhoto: return "ShowPhoto";
    case HostEvent::StatParts: return "StatParts";
    case HostEvent::Transform: return "Transform";
    case HostEvent::VemoNum: return "VemoNum";
    case HostEvent::ViewClick: return "ViewClick";
    }
    return {};
}

std::optional<HostEvent> FindHostEvent(std::string_view name)
{
    for (int i = 0; i <= static_cast<int>(HostEvent::ViewClick); ++i) {
        const auto event = static_cast<HostEvent>(i);
        if (HostEventName(event) == name)
            return event;
    }
    return std::nullopt;
}

namespace {

std::string_view UndoKindName(UndoKind kind)
{
    switch (kind) {
    case UndoKind::Create: return "Create";
    case UndoKind::Delete: return "Delete";
    case UndoKind::Transform: return "Transform";
    case UndoKind::WebMat: return "WebMat";
    case UndoKind::ReplaceObjs: return "ReplaceObjs";
    case UndoKind::CreateGuiGroup: return "CreateGuiGroup";
    case UndoKind::CreateCompose: return "CreateCompose";
    case UndoKind::DeleteObjs: return "DeleteObjs";
    case UndoKind::DeleteCompose: return "DeleteCompose";
    case UndoKind::AttachCompose: return "AttachCompose";
    case UndoKind::DeleteGuiGroup: return "DeleteGuiGroup";
    case UndoKind::CreateObjs: return "CreateObjs";
    case UndoKind::GuiTrans: return "GuiTrans";
    case UndoKind::ComposeTrans: return "ComposeTrans";
    }
    return {};
}

std::string CommandText(std::string_view name)
{
    std::string text = "command=";
    text += name;
    return text;
}

}  // namespace

std::string HostEventText(HostEvent event)
{
    return CommandText(HostEventName(event));
}

std::string HostEventText(HostEvent event, std::string_view key, std::string_view value)
{
    std::string text = HostEventText(event);
    text += '&';
    text += key;
    text += '=';
    text += value;
    return text;
}

std::string LoadProgressText(long long percent)
{
    return HostEventText(HostEvent::LoadProgress, "Percent", platform::text::FormatInt(percent));
}

std::string UndoRecordText(UndoKind kind)
{
    return CommandText(UndoKindName(kind));
}

std::string UndoRecordText(UndoKind kind, std::string_view pairs)
{
    std::string text = CommandText(UndoKindName(kind));
    text += '&';
    text += pairs;
    return text;
}

}  // namespace protocol
