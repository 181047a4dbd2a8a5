// The ids the host sends to set the scene's option bytes, its note and to make a model from a
// parameter text: none draws a frame of its own or refuses.
#include "lib3d/commands/SessionCommandTables.h"
#include "lib3d/commands/models/ModelCreation.h"
#include "platform/text/Numbers.h"
#include "protocol/HostProtocol.h"

#include <cstdint>
#include <string>

namespace lib3d {

namespace {

// The option bytes take whether the text's C atoi value is not 0.
std::uint8_t OptionByte(const std::string& text)
{
    return platform::text::ParseInt(text) != 0 ? 1 : 0;
}

// A frame only when a model was made.
CommandEnd CreateModelCommand(SceneSession& s, const std::string& text)
{
    return CreateOrReplaceModel(s, text) ? CommandEnd::Frame : CommandEnd::NoFrame;
}

template <auto Option>
void SetOptionByte(SceneSession& s, const std::string& text)
{
    s.options.*Option = OptionByte(text);
}

void WalkThroughCommand(SceneSession& s, const std::string& text)
{
    s.viewOptions.walkThrough = OptionByte(text);
}

void HostNoteCommand(SceneSession& s, const std::string& text)
{
    s.hostChannel.hostNote = text;
}

}  // namespace

std::span<const SessionCommandRow> HostOptionRows()
{
    static constexpr SessionCommandRow rows[] = {
        {protocol::CommandCreateModel, Answers<CreateModelCommand>, CommandEnd::Frame},
        {protocol::CommandSelectionLock, Runs<SetOptionByte<&SceneOptions::selectionLocked>>, CommandEnd::NoFrame},
        {protocol::CommandDropOption5014, Runs<SetOptionByte<&SceneOptions::dropOption5014>>, CommandEnd::NoFrame},
        {protocol::CommandDropOption5016, Runs<SetOptionByte<&SceneOptions::dropOption5016>>, CommandEnd::NoFrame},
        {protocol::CommandAutoAlign, Runs<SetOptionByte<&SceneOptions::autoAlign>>, CommandEnd::NoFrame},
        {protocol::CommandWalkThrough, Runs<WalkThroughCommand>, CommandEnd::NoFrame},
        {protocol::CommandHostNote, Runs<HostNoteCommand>, CommandEnd::NoFrame},
    };
    return rows;
}

}  // namespace lib3d
