// MainCommand inside the library: its own ids and the hand-over to the dispatchers.
#include "lib3d/frame/MainCommandRouting.h"

#include "lib3d/commands/models/ModelCreation.h"
#include "lib3d/frame/CSceneController.h"
#include "lib3d/frame/SceneCommandTables.h"
#include "protocol/HostProtocol.h"
#include "platform/text/Encoding.h"
#include "platform/text/Numbers.h"

#include <cstring>
#include <string>
#include <string_view>

namespace lib3d {

namespace {

// Copies at most capacity - 1 bytes of the text, ending on a whole character, and a zero.
void CopyBounded(std::string_view text, char* buffer, std::size_t capacity)
{
    const std::string_view part = platform::text::TruncateUtf8(text, capacity - 1);
    std::memcpy(buffer, part.data(), part.size());
    buffer[part.size()] = '\0';
}

// The option bytes take whether the text's C atoi value is not 0.
std::uint8_t OptionByte(const std::string& text)
{
    return platform::text::ParseInt(text) != 0 ? 1 : 0;
}

// Kept from the dispatchers: no frame of its own beyond those of the creation.
void CreateModelCommand(CSceneController& c, const std::string& text)
{
    static_cast<void>(CreateOrReplaceModel(c.session, text));
}

// An option byte of the controller, set from the text.
template <auto Option>
void SetOptionByte(CSceneController& c, const std::string& text)
{
    c.session.options.*Option = OptionByte(text);
}

void WalkThroughCommand(CSceneController& c, const std::string& text)
{
    c.session.viewOptions.walkThrough = OptionByte(text);
}

void HostNoteCommand(CSceneController& c, const std::string& text)
{
    c.session.hostChannel.hostNote = text;
}

// The ids MainCommand keeps for itself: none draws a frame or refuses.
constexpr SceneCommandRow kKeptCommandRows[] = {
    {protocol::CommandCreateModel, Runs<CreateModelCommand>, CommandEnd::NoFrame},
    {protocol::CommandSelectionLock, Runs<SetOptionByte<&SceneOptions::selectionLocked>>, CommandEnd::NoFrame},
    {protocol::CommandDropOption5014, Runs<SetOptionByte<&SceneOptions::dropOption5014>>, CommandEnd::NoFrame},
    {protocol::CommandDropOption5016, Runs<SetOptionByte<&SceneOptions::dropOption5016>>, CommandEnd::NoFrame},
    {protocol::CommandAutoAlign, Runs<SetOptionByte<&SceneOptions::autoAlign>>, CommandEnd::NoFrame},
    {protocol::CommandWalkThrough, Runs<WalkThroughCommand>, CommandEnd::NoFrame},
    {protocol::CommandHostNote, Runs<HostNoteCommand>, CommandEnd::NoFrame},
};

}  // namespace

int RunMainCommand(CSceneController& controller, int id, char* buffer)
{
    if (!controller.HasEngineWindow())
        return 0;
    if (id == protocol::CommandFetchHostText) {
        // The buffer only receives: the host hands it over uninitialised, so it is not read.
        if (buffer)
            CopyBounded(controller.session.hostChannel.hostCommandText, buffer, HostTextBufferSize);
        return 1;
    }
    const std::string text = buffer ? std::string(buffer) : std::string();
    for (const SceneCommandRow& row : kKeptCommandRows) {
        if (row.id == id) {
            static_cast<void>(row.run(controller, text));
            return 1;
        }
    }
    // The dispatchers draw the frames; MainCommand itself draws none.
    if (id >= protocol::CommandFirstCabinet)
        return controller.CabinetCommand(id, text) ? 1 : 0;
    return controller.SceneCommand(id, text) ? 1 : 0;
}

int CopyHostCommandText(const CSceneController& controller, char* buffer, int size)
{
    const std::string& text = controller.session.hostChannel.hostCommandText;
    if (buffer && size > 0)
        CopyBounded(text, buffer, static_cast<std::size_t>(size));
    return static_cast<int>(text.size());
}

}  // namespace lib3d
