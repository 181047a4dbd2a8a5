// Secrets kept in the registry (the remembered member password): sealed with AES-256-GCM under a
// random per-user key that lives in a file of its own beside the hives, readable by the user
// alone (made on first use). The stored text reveals neither the secret nor its length beyond
// the cipher's; a value moved to another name or key no longer opens.
#pragma once

#include "platform/registry/Registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::registry {

// Writes the sealed secret; an empty secret is stored empty. False when the key file cannot be
// made or read, or the value cannot be written.
[[nodiscard]] bool WriteSealedString(Hive hive, std::string_view key, std::string_view name, std::string_view secret);

// The secret; "" for an empty value; nullopt when the value is missing, was not sealed here
// (a clear text written by something else), was changed, or the key file is gone.
[[nodiscard]] std::optional<std::string> ReadSealedString(Hive hive, std::string_view key, std::string_view name);

// Forgets a secret for good: removes the value and the per-user key it was sealed under, so no
// copy of the sealed text (a backup of the hives) opens again; every other secret sealed under
// that key is lost with it. True when neither is left.
[[nodiscard]] bool ForgetSealedString(Hive hive, std::string_view key, std::string_view name);

}  // namespace platform::registry
