// Light bands on shaped ceilings and at the cursor, the edge strips' height, and cornices
// flipped to the other side of their path.
#include "lib3d/commands/SessionCommandTables.h"

#include "lib3d/session/SceneWindow.h"
#include "lib3d/session/SessionSceneHost.h"
#include "lib3d/records/GlobalState.h"
#include "lib3d/records/ListParsers.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneNodeKind.h"
#include "lib3d/scene/rooms/LightBandNodes.h"
#include "lib3d/scene/rooms/CeilingCornices.h"
#include "lib3d/scene/rooms/LightBands.h"
#include "platform/text/Numbers.h"
#include "platform/text/Replace.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Units.h"
#include "quvavr/NodeFields.h"
#include "lib3d/session/CursorFaceNormal.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace lib3d {

namespace {

namespace text = platform::text;

void BandNotice(std::string_view message)
{
    static_cast<void>(platform::ui::MessageBox(message, "软件提示", platform::ui::Buttons::Ok,
                                               platform::ui::Icon::Information));
}

// A ceiling whose outline a band can follow: a polyline or a circle.
bool IsShapedCeiling(const irr::scene::ISceneNode* node)
{
    if (!node || quvavr::GetNodeKind(node) != NodeKindCeiling)
        return false;
    const std::string info = quvavr::GetNodeText(node, "Info");
    return !GetRecordValue("pline", info).empty() || !GetRecordValue("radius", info).empty()
        || !GetRecordValue("PlineData", quvavr::GetNodeText(node, "ObjData")).empty();
}

// Millimetres in a text, as scene units.
float MillimetresKey(std::string_view key, std::string_view record)
{
    return protocol::MmToScene(static_cast<float>(text::ParseInt(GetRecordValue(key, record))));
}

float DegreesKey(std::string_view key, std::string_view record)
{
    return static_cast<float>(text::ParseDouble(GetRecordValue(key, record)));
}

// Scene command 5084: a light band on the selected shaped ceiling (`daiwidth` in mm and
// `daicolor`, a Windows colour, when the text has them). NoFrame when the ceiling has a band.
CommandEnd CeilingLightBandCommand(SceneSession& s, std::string_view record)
{
    irr::scene::ISceneNode* ceiling = s.selection.node;
    if (!IsShapedCeiling(ceiling)) {
        BandNotice("请先选中造型吊顶。");
        return CommandEnd::Frame;
    }
    if (s.FindParentNode(ceiling)) {
        BandNotice("灯带已经存在。");
        return CommandEnd::NoFrame;
    }
    if (!s.engine)
        return CommandEnd::Frame;
    const bool surround = Contains(ceiling->getName(), "环绕吊顶");
    float width = surround ? 1.5f : 1.0f;
    std::uint32_t colour = LightBandColour;
    if (!record.empty()) {
        width = MillimetresKey("daiwidth", record);
        // The host's colours have red in the low byte.
        colour = SwapRedBlue(static_cast<std::uint32_t>(text::ParseInt(GetRecordValue("daicolor", record))));
    }
    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    if (surround)
        BuildCeilingLightBand(build, ceiling, colour, width);
    else
        BuildLightBandAlongPolyline(build, ceiling, colour, width, true);
    return CommandEnd::Frame;
}

// Scene command 5090: a light band at the cursor, turned to face away from the face hit.
void LightBandAtCursorCommand(SceneSession& s, std::string_view record)
{
    if (!s.engine)
        return;
    const float width = MillimetresKey("width", record);
    const float height = MillimetresKey("height", record);
    // The plan turns about its z axis where the scene turns about y.
    irr::core::vector3df rotation(DegreesKey("xrot", record), DegreesKey("zrot", record), DegreesKey("yrot", record));
    irr::core::vector3df position(0, 0, 0);
    irr::core::vector3df hit;
    if (irr::scene::ISceneNode* node = s.window->PickNodeAtCursor(s.window->CursorInView(), nullptr, &hit)) {
        position = hit;
        irr::core::vector3df normal(0, 0, 0);
        if (!CursorFaceNormalOnNode(*s.window, s.window->CursorInView(), *node, normal))
            normal = {0, 0, 0};
        normal.normalize();
        rotation.Y = std::atan2(normal.X, normal.Z) * 180.0f / 3.14159f;
    }
    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    AddLightBandNode(build, s.document.lightBandTexture, width, height, position, rotation);
}

// Scene command 5091: the edge strips and ceiling products moved to the text's height (mm).
void EdgeStripHeightCommand(SceneSession& s, std::string_view textValue)
{
    const float height = protocol::MmToScene(static_cast<float>(text::ParseInt(textValue)));
    if (height == s.document.ceilingEdgeHeight)
        return;
    const float rise = height - s.document.ceilingEdgeHeight;
    for (irr::scene::ISceneNode* node : s.document.nodeList) {
        const bool strip = std::string_view(node->getName()).starts_with("收边条") && node->getID() == -1;
        if (quvavr::GetNodeKind(node) != NodeKindCeilingModule && !strip)
            continue;
        irr::core::vector3df position = node->getPosition();
        position.Y += rise;
        node->setPosition(position);
    }
    s.document.ceilingEdgeHeight = height;
}

// Scene command 5137: the selected cornice rebuilt on the other side of its path.
void FlipCorniceCommand(SceneSession& s)
{
    irr::scene::ISceneNode* old = s.selection.node;
    if (!old || !s.engine || quvavr::GetNodeKind(old) != NodeKindCrownLine)
        return;
    const std::string info = quvavr::GetNodeText(old, "Info");
    const std::string sectionFile = GetRecordValue("sectfile", info);
    if (sectionFile.empty())
        return;
    const std::string outline = GetRecordValue("pline", info);
    PointList points = ParsePlanPoints(outline, 0.0f);
    const float sectionWidth = static_cast<float>(protocol::MmToScene(text::ParseDouble(GetRecordValue("sectw", info))));
    const float sectionHeight = static_cast<float>(protocol::MmToScene(text::ParseDouble(GetRecordValue("secth", info))));
    const std::string sideText = GetRecordValue("xside", info);
    const int oldSide = sideText.empty() ? 1 : text::ParseInt(sideText);
    const int side = -oldSide;
    const bool closed = text::ParseInt(GetRecordValue("closed", info)) == 1;
    const bool arc = Contains(outline, ";A;", 1);

    SessionSceneHost host(s);
    SceneBuild build = MakeSceneBuild(s, host);
    irr::scene::ISceneNode* flipped = nullptr;
    if (points.size() == 2 && side < 0) {
        // A straight piece turns round instead: the same section on its other side.
        std::swap(points[0], points[1]);
        flipped = BuildCeilingCornice(build, points, 0.0f, sectionWidth, sectionHeight, sectionFile, false, 1, false);
    } else {
        flipped = BuildCeilingCornice(build, points, 0.0f, sectionWidth, sectionHeight, sectionFile, closed, side, arc);
    }
    if (!flipped)
        return;
    flipped->setPosition(old->getPosition());
    const std::string oldPair = "&xside=" + IntToText(oldSide);
    const std::string newPair = "&xside=" + IntToText(side);
    quvavr::SetNodeText(flipped, "Info",
                        Contains(info, "&xside=") ? text::ReplaceAll(info, oldPair, newPair) : info + newPair);
    const auto from = quvavr::NodeMaterials(old);
    const auto to = quvavr::NodeMaterials(flipped);
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    s.UnregisterNode(old);
    s.SetSelectedNode(flipped);
}

}  // namespace

std::span<const SessionCommandRow> BandCommandRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandCeilingLightBand, Answers<CeilingLightBandCommand>, CommandEnd::Frame},
        {protocol::CommandLightBandAtCursor, Runs<LightBandAtCursorCommand>, CommandEnd::Frame},
        {protocol::CommandEdgeStripHeight, Runs<EdgeStripHeightCommand>, CommandEnd::Frame},
        {protocol::CommandFlipCornice, Runs<FlipCorniceCommand>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
