// Small text helpers that many designer units share.
#pragma once

#include <QString>

#include <string_view>

namespace designer {

[[nodiscard]] inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A check box's state as the host's variables write it.
[[nodiscard]] inline const char* Flag(bool on) { return on ? "1" : "0"; }

// UTF-8 text as a Qt string.
[[nodiscard]] inline QString Wide(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace designer
