// MainCommand inside the library: its own ids and the hand-over to the dispatchers.
#include "lib3d/frame/MainCommandRouting.h"

#include "lib3d/frame/CSceneController.h"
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

}  // namespace

int RunMainCommand(CSceneController& controller, int id, char* buffer)
{
    if (!controller.HasEngineWindow())
        return 0;
    if (id == CommandFetchHostText) {
        // The buffer only receives: the host hands it over uninitialised, so it is not read.
        if (buffer)
            CopyBounded(controller.hostChannel.hostCommandText, buffer, HostTextBufferSize);
        return 1;
    }
    std::string text = buffer ? std::string(buffer) : std::string();
    bool done = true;
    switch (id) {
    case CommandCreateModel:
        // Kept from the dispatchers: no frame of its own beyond those of the creation.
        static_cast<void>(controller.CreateOrReplaceModel(text));
        break;
    case CommandSelectionLock:
        controller.selectionLocked = OptionByte(text);
        break;
    case CommandDropOption5014:
        controller.dropOption5014 = OptionByte(text);
        break;
    case CommandDropOption5016:
        controller.dropOption5016 = OptionByte(text);
        break;
    case CommandAutoAlign:
        controller.autoAlign = OptionByte(text);
        break;
    case CommandWalkThrough:
        controller.viewOptions.walkThrough = OptionByte(text);
        break;
    case CommandHostNote:
        controller.hostChannel.hostNote = std::move(text);
        break;
    default:
        // The dispatchers draw their frames; MainCommand itself draws none.
        done = id < CommandFirstCabinet ? controller.SceneCommand(id, std::move(text))
                                          : controller.CabinetCommand(id, std::move(text));
        break;
    }
    return done ? 1 : 0;
}

int CopyHostCommandText(const CSceneController& controller, char* buffer, int size)
{
    const std::string& text = controller.hostChannel.hostCommandText;
    if (buffer && size > 0)
        CopyBounded(text, buffer, static_cast<std::size_t>(size));
    return static_cast<int>(text.size());
}

}  // namespace lib3d
