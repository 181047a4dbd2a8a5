// Replacements held back: new files waiting beside the old ones until they are placed or dropped.
#include "platform/fs/Files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform::fs {

namespace {

thread_local ReplacementHold* currentHold = nullptr;

}  // namespace

WaitingFiles::WaitingFiles(WaitingFiles&& other) noexcept : files(std::exchange(other.files, {})) {}

WaitingFiles& WaitingFiles::operator=(WaitingFiles&& other) noexcept
{
    if (this != &other) {
        Drop();
        files = std::exchange(other.files, {});
    }
    return *this;
}

WaitingFiles::~WaitingFiles()
{
    Drop();
}

void WaitingFiles::Add(std::string temp, std::string destination)
{
    const auto earlier = std::ranges::find(files, destination, &Waiting::destination);
    if (earlier != files.end()) {
        ::unlink(earlier->temp.c_str());
        files.erase(earlier);
    }
    files.push_back({std::move(temp), std::move(destination)});
}

void WaitingFiles::Append(WaitingFiles&& other)
{
    for (Waiting& file : std::exchange(other.files, {}))
        Add(std::move(file.temp), std::move(file.destination));
}

bool WaitingFiles::Place()
{
    bool placed = true;
    for (const Waiting& file : std::exchange(files, {})) {
        if (std::rename(file.temp.c_str(), file.destination.c_str()) != 0) {
            ::unlink(file.temp.c_str());
            placed = false;
        }
    }
    return placed;
}

void WaitingFiles::Drop()
{
    for (const Waiting& file : std::exchange(files, {}))
        ::unlink(file.temp.c_str());
}

ReplacementHold::ReplacementHold(bool holds) : holds(holds), previous(std::exchange(currentHold, this)) {}

ReplacementHold::~ReplacementHold()
{
    currentHold = previous;
}

WaitingFiles ReplacementHold::Take()
{
    return std::exchange(waiting, WaitingFiles());
}

ReplacementHold* ReplacementHold::Current()
{
    return currentHold && currentHold->holds ? currentHold : nullptr;
}

}  // namespace platform::fs
