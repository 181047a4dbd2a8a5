// The selected lamp's light as the host's light panel sets it: switched on and off, or given
// its colour, strength and state.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/view/SelectedLight.h"
#include "lib3d/records/NumberText.h"
#include "lib3d/records/RecordText.h"
#include "lib3d/records/TextMatch.h"
#include "lib3d/scene/SceneLights.h"
#include "lib3d/scene/models/LampGlow.h"
#include "lib3d/scene/models/LightNodes.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"

#include <cstdint>
#include <string_view>

namespace lib3d {

namespace {

namespace text = platform::text;

CommandEnd RunSwitchLamp(SceneSession& c)
{
    if (!c.engine)
        return CommandEnd::Frame;
    SceneLight* light = SelectedLight(c);
    // Needs both a light and a selected node that is still in the node list; otherwise the command
    // changes nothing.
    if (light && Listed(c.document.nodeList, c.selection.node)) {
        // A toggle between 0 and 1, so two calls restore the first state. The record changes
        // first, because the two calls after it are handed that record.
        light->record.Off = light->record.Off ? 0 : 1;
        RefreshSceneLight(*light);
        UpdateLampGlow(*light);
    }
    return CommandEnd::Frame;
}

CommandEnd RunSetLampLight(SceneSession& c, std::string_view text)
{
    if (!c.engine)
        return CommandEnd::Frame;
    SceneLight* light = SelectedLight(c);
    if (light) {
        // SColor keeps red in bits 16 to 23, so the host's number has red and blue swapped before
        // use, and the top byte is set to full alpha.
        const std::uint32_t colour = static_cast<std::uint32_t>(text::ParseInt(GetRecordValue("color", text)));
        const irr::video::SColor rgb(0xFF000000u | SwapRedBlue(colour));
        const irr::video::SColorf full(rgb.getRed() / 255.0f, rgb.getGreen() / 255.0f, rgb.getBlue() / 255.0f, 1.0f);
        light->record.DiffuseColor = full;
        light->record.SpecularColor = full;
        // Half of each channel, halved as a whole number before the division: 255 becomes 127,
        // which gives about 0.498.
        light->record.AmbientColor = irr::video::SColorf(static_cast<float>(rgb.getRed() / 2) / 255.0f,
                                                         static_cast<float>(rgb.getGreen() / 2) / 255.0f,
                                                         static_cast<float>(rgb.getBlue() / 2) / 255.0f, 1.0f);
        // The host's strength is five times the radius: 60 becomes 12. RunReportLampLight
        // multiplies by 5 to send it back, so the two factors must change together.
        light->record.Radius = static_cast<float>(text::ParseInt(GetRecordValue("intense", text)) * 0.2);
        // Off only for "onoff" 0, so that the panel can switch a light on again.
        light->record.Off = text::ParseInt(GetRecordValue("onoff", text)) == 0 ? 1 : 0;
        RefreshSceneLight(*light);
        UpdateLampGlow(*light);
    }
    return CommandEnd::Frame;
}

}  // namespace

std::span<const SessionCommandRow> LampCommandRows()
{
    // Static storage keeps the rows alive behind the returned span.
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandSwitchLamp, Answers<RunSwitchLamp>, CommandEnd::Frame},
        {protocol::CommandSetLampLight, Answers<RunSetLampLight>, CommandEnd::Frame},
    };
    return rows;
}

}  // namespace lib3d
