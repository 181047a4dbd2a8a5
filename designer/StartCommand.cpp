// Command-line keys of the start-up.
#include "designer/StartCommand.h"

#include "designer/online/SceneDownloadRules.h"

#include "platform/fs/PathResolve.h"

namespace designer {

std::string JoinCommandWords(const StringList& words)
{
    std::string joined;
    for (const std::string& word : words) {
        // The address comparison singles out the first word by its place and not by its text. An
        // empty first word therefore still gets a blank after it: "" and "a" give " a".
        if (!joined.empty() || &word != &words.front())
            joined += ' ';
        joined += word;
    }
    return joined;
}

std::string CommandLineCustomerId(const StringList& words)
{
    return words.empty() ? std::string() : GetKeyValue("customerId", JoinCommandWords(words));
}

StartAction ChooseStartAction(const StringList& words, const StartAction& current)
{
    if (words.empty())
        return current;
    // Only the first word is searched for the address and the action, unlike the customer id,
    // which is looked up in all words joined.
    std::string url = GetKeyValue("url", words.front());
    if (url.empty())
        return current;
    const std::string action = GetKeyValue("action", words.front());
    // A missing action counts as 0 and ends as start code 3; an action of 2 ends as 5.
    const int actionCode = action.empty() ? 0 : StrToInt(action);
    // An https address is whole as it is; "http://" in front of it would make a host of "https".
    if (url.find("http://") == std::string::npos && url.find("https://") == std::string::npos)
        url = "http://" + url;
    return {actionCode + 3, std::move(url)};
}

std::optional<std::string> StartDownloadTarget(std::string_view programFolder, std::string_view startUrl)
{
    const std::string folder = std::string(programFolder) + "\\qvd";
    const std::string name = online::UrlLastName(startUrl);
    // The join serves only as a check of the name; the returned path is put together as text
    // below.
    if (!platform::fs::Join(folder, name))
        return std::nullopt;
    return folder + "\\" + name;
}

}  // namespace designer
