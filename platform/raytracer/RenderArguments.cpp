/*
 * Turns the words of a render request into a RenderArguments, builds POV-Ray's argument vector
 * from it, and reads POV-Ray's output back as a percentage or as error text. Parsing works as a
 * filter: a word that matches no branch is dropped without notice. The scene and output paths get
 * fields of their own and stay out of the POV-Ray vector, which takes its two file names from the
 * caller. The functions share no state, so they can be called in any order.
 */
#include "platform/raytracer/RenderArguments.h"

#include <cctype>

namespace platform::raytracer {
namespace {

// "'text'" without its quotes.
std::string Unquoted(std::string_view value)
{
    // The size test has to come first: front() of an empty view is undefined, and a lone quote
    // would count as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Digits pass in addition to the characters in `allowed`, so an empty `allowed` means digits only.
// Empty text fails, which is why a bare "+W" is dropped.
bool AllOf(std::string_view text, std::string_view allowed)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && allowed.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

}  // namespace

RenderArguments ParseRenderArguments(const std::vector<std::string>& arguments)
{
    RenderArguments parsed;
    for (const std::string& argument : arguments) {
        // Without a sign and a letter there is no option, and argument[1] below relies on the
        // second character.
        if (argument.size() < 2)
            continue;
        const char sign = argument[0];
        const char option = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
        const std::string_view value = std::string_view(argument).substr(2);
        // A later "+I" or "+O" replaces the earlier one, while size words pile up in the order
        // given. "+I'/a b.pov'" leaves the value "'/a b.pov'" and so the scene /a b.pov.
        if (sign == '+' && option == 'I')
            parsed.scene = Unquoted(value);
        else if (sign == '+' && option == 'O')
            parsed.output = Unquoted(value);
        else if (option == 'D' && value.empty())
            parsed.window = sign != '-';
        else if (sign == '+' && (option == 'W' || option == 'H' || option == 'Q') && AllOf(value, ""))
            parsed.sizeAndQuality.push_back(argument);
        else if (option == 'A' && (value.empty() || AllOf(value, ".")))
            parsed.sizeAndQuality.push_back(argument);
    }
    return parsed;
}

std::vector<std::string> PovrayArguments(const RenderArguments& arguments, const std::vector<std::string>& sceneOptions,
                                         std::string_view sceneFile, std::string_view pictureFile)
{
    // The request's window flag is not passed on: the picture window stays off whatever it says.
    std::vector<std::string> result{"-D", "-P", "+FN"};
    result.insert(result.end(), arguments.sizeAndQuality.begin(), arguments.sizeAndQuality.end());
    result.insert(result.end(), sceneOptions.begin(), sceneOptions.end());
    result.push_back("+I" + std::string(sceneFile));
    result.push_back("+O" + std::string(pictureFile));
    return result;
}

int ProgressPercent(std::string_view line)
{
    if (line.find("Rendered") == std::string_view::npos)
        return -1;
    const std::size_t close = line.rfind("%)");
    // A missing "%)" carries npos over to `open`, so one test covers both. In "pixels (3%)" the
    // text between the two positions is "3".
    const std::size_t open = close == std::string_view::npos ? close : line.rfind('(', close);
    if (open == std::string_view::npos)
        return -1;
    int value = 0;
    for (const char c : line.substr(open + 1, close - open - 1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps `value` at 1009 or less, so a long row of digits cannot
        // overflow it.
        if (value > 100)
            return -1;
    }
    return value;
}

std::string PovrayErrorText(std::string_view output)
{
    std::string result;
    std::string_view previous;
    bool previousTaken = false;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = output.size();
        const std::string_view line = output.substr(start, end - start);
        const bool error = line.find("Error") != std::string_view::npos || line.find("error") != std::string_view::npos;
        if (error) {
            // The place of the error, when POV-Ray wrote it on a line of its own before it.
            if (!previousTaken && previous.starts_with("File '"))
                result += std::string(previous) + "\n";
            result += std::string(line) + "\n";
        }
        // "\r\n" yields an empty line between its two characters. Skipping it keeps the "File '"
        // line as `previous` for the error line that follows.
        if (!line.empty()) {
            previous = line;
            previousTaken = error;
        }
        start = end + 1;
    }
    // Each line was added with a break after it; the last one goes.
    if (!result.empty())
        result.pop_back();
    return result;
}

}  // namespace platform::raytracer
