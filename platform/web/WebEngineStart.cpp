// The start conditions of Qt WebEngine read from the process and its environment.
#include "platform/web/WebEngineStart.h"

#include <QCoreApplication>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace platform::web {

namespace {

// Chromium takes "--name", "-name" and either with "=value" as the switch.
bool IsNoSandboxSwitch(std::string_view word)
{
    // The longer prefix is tried first because "-" also matches a word that starts with "--": with
    // the order turned round, "--no-sandbox" would leave "-no-sandbox" and not compare equal. The
    // first prefix that matches decides.
    for (const std::string_view prefix : {"--", "-"}) {
        if (!word.starts_with(prefix))
            continue;
        std::string_view name = word.substr(prefix.size());
        // Without "=", find gives npos and substr keeps the whole name; "--no-sandbox=1" is cut to
        // "no-sandbox".
        name = name.substr(0, name.find('='));
        return name == "no-sandbox";
    }
    return false;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(" \t\n", start)) != std::string_view::npos) {
        // The last word has no blank after it, so npos is clamped to the end of the text; the next
        // search then starts there, finds nothing and ends the loop.
        const std::size_t end = std::min(text.find_first_of(" \t\n", start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

}  // namespace

EngineStartConditions CurrentEngineStartConditions()
{
    EngineStartConditions conditions;
    conditions.root = ::getuid() == 0 || ::geteuid() == 0;
    conditions.disableSandboxSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    conditions.chromiumFlags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
    // QCoreApplication::arguments() needs an application object; before there is one the list
    // stays empty, and a switch on the command line is not seen.
    if (QCoreApplication::instance()) {
        for (const QString& argument : QCoreApplication::arguments())
            conditions.arguments.push_back(argument.toStdString());
    }
    return conditions;
}

bool CanStartWebEngine(const EngineStartConditions& conditions)
{
    if (!conditions.root || conditions.disableSandboxSet)
        return true;
    const std::vector<std::string> flags = Words(conditions.chromiumFlags);
    if (std::any_of(flags.begin(), flags.end(), IsNoSandboxSwitch))
        return true;
    const auto& arguments = conditions.arguments;
    const auto engineArguments = std::find(arguments.begin(), arguments.end(), "--webEngineArgs");
    // The test against end() must come first, as engineArguments + 1 is valid only when the marker
    // was found. For "app --no-sandbox --webEngineArgs" the search covers an empty range and gives
    // false.
    return engineArguments != arguments.end() && std::any_of(engineArguments + 1, arguments.end(), IsNoSandboxSwitch);
}

}  // namespace platform::web
