// Byte sources and sinks of the binary mesh files.
#include "lib3d/formats/MeshFileIo.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lib3d {

std::size_t MemoryInput::ReadSome(void* into, std::size_t size)
{
    const std::size_t count = std::min<std::size_t>(size, bytes.size() - position);
    if (count > 0)
        std::memcpy(into, bytes.data() + position, count);
    position += count;
    return count;
}

bool MemoryInput::Skip(std::uint64_t size)
{
    if (size > Remaining())
        return false;
    position += static_cast<std::size_t>(size);
    return true;
}

FileInput::FileInput(std::FILE& file) : file(file)
{
    const long start = std::ftell(&file);
    if (start < 0 || std::fseek(&file, 0, SEEK_END) != 0)
        return;
    const long end = std::ftell(&file);
    if (end >= start && std::fseek(&file, start, SEEK_SET) == 0)
        remaining = static_cast<std::uint64_t>(end - start);
}

std::size_t FileInput::ReadSome(void* into, std::size_t size)
{
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, remaining));
    const std::size_t count = wanted > 0 ? std::fread(into, 1, wanted, &file) : 0;
    remaining -= count;
    // A short read means the file ended early or failed: nothing more comes from it.
    if (count < wanted)
        remaining = 0;
    return count;
}

bool FileInput::Skip(std::uint64_t size)
{
    if (size > remaining || size > static_cast<std::uint64_t>(std::numeric_limits<long>::max())
        || std::fseek(&file, static_cast<long>(size), SEEK_CUR) != 0) {
        remaining = 0;
        return false;
    }
    remaining -= size;
    return true;
}

bool StringOutput::Write(const void* data, std::size_t size)
{
    if (size > 0)
        bytes.append(static_cast<const char*>(data), size);
    return true;
}

}  // namespace lib3d
