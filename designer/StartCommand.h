// What the command line asks of the start-up: the logged-in customer, and the start action with
// its download address.
#pragma once

#include "designer/Upubfuntion.h"

#include <optional>
#include <string>
#include <string_view>

namespace designer {

// All words joined with one blank between them.
[[nodiscard]] std::string JoinCommandWords(const StringList& words);

// `customerId` looked up in all words joined; "" when none.
[[nodiscard]] std::string CommandLineCustomerId(const StringList& words);

struct StartAction {
    int startCode = 1;
    std::string startUrl;
};

// The start action of the first showing: without words, or without `url` in the first word,
// `current` stays; else `url` (with "http://" put in front unless it holds it or "https://") and `action` + 3
// (an empty `action` is 0). Throws EConvertError for an `action` that is no integer.
[[nodiscard]] StartAction ChooseStartAction(const StringList& words, const StartAction& current);

// Where the start download of `startUrl` goes: the address's last segment (without query or
// fragment) under
// programFolder + "\qvd", as a path text. Nothing for a name that would leave that folder (or
// when the folder is missing): then nothing is downloaded.
[[nodiscard]] std::optional<std::string> StartDownloadTarget(std::string_view programFolder,
                                                              std::string_view startUrl);

}  // namespace designer
