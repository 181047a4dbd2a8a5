// MainCommand inside the library: the pending host text, and every other id handed to the
// command look-up.
#include "lib3d/frame/MainCommandRouting.h"

#include "lib3d/frame/CSceneController.h"
#include "lib3d/session/SceneRevision.h"
#include "protocol/HostProtocol.h"
#include "platform/text/Encoding.h"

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

}  // namespace

int RunMainCommand(CSceneController& controller, int id, char* buffer)
{
    if (!controller.GetEngineWindow())
        return 0;
    if (id == protocol::CommandFetchHostText) {
        // The buffer only receives: the host hands it over uninitialised, so it is not read.
        if (buffer)
            CopyBounded(controller.session.hostChannel.hostCommandText, buffer, HostTextBufferSize);
        return 1;
    }
    if (id == protocol::CommandSceneRevision) {
        // The answer goes into the text's own bytes, as far as they reach.
        if (buffer)
            CopyBounded(std::to_string(SceneContentRevision(controller.session)), buffer, std::strlen(buffer) + 1);
        return 1;
    }
    // One look-up over every table; the commands draw the frames, MainCommand itself none.
    return controller.SceneCommand(id, buffer ? std::string(buffer) : std::string()) ? 1 : 0;
}

int CopyHostCommandText(const CSceneController& controller, char* buffer, int size)
{
    const std::string& text = controller.session.hostChannel.hostCommandText;
    if (buffer && size > 0)
        CopyBounded(text, buffer, static_cast<std::size_t>(size));
    return static_cast<int>(text.size());
}

}  // namespace lib3d
