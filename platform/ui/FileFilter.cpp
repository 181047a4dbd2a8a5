// VCL filter strings into Qt name filters; default extensions.
#include "platform/ui/FileFilter.h"

#include <algorithm>

namespace platform::ui {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<FilterEntry> ParseVclFilter(std::string_view filter)
{
    std::vector<FilterEntry> entries;
    const auto parts = Split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry{std::string(Trim(parts[i])), {}};
        for (std::string_view pattern : Split(parts[i + 1], ';')) {
            pattern = Trim(pattern);
            if (!pattern.empty())
                entry.patterns.emplace_back(pattern);
        }
        if (!entry.patterns.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::string CaseInsensitivePattern(std::string_view pattern)
{
    if (pattern == "*.*")
        return "*";
    std::string result;
    for (char c : pattern) {
        if (IsAsciiLetter(c))
            result += std::string{'[', Lower(c), Upper(c), ']'};
        else
            result += c;
    }
    return result;
}

std::vector<std::string> ToQtNameFilters(std::string_view vclFilter)
{
    std::vector<std::string> filters;
    for (const FilterEntry& entry : ParseVclFilter(vclFilter)) {
        std::string patterns;
        std::string original;
        for (const std::string& pattern : entry.patterns) {
            if (!patterns.empty()) {
                patterns += ' ';
                original += ';';
            }
            patterns += CaseInsensitivePattern(pattern);
            original += pattern;
        }
        const std::string& description = entry.description.empty() ? original : entry.description;
        filters.push_back(description + " (" + patterns + ")");
    }
    return filters;
}

std::string ApplyDefaultExt(std::string_view path, std::string_view defaultExt)
{
    std::string result(path);
    if (defaultExt.empty() || path.empty())
        return result;
    const std::size_t separator = path.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    if (name.empty())
        return result;
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        result += '.';
    else if (dot + 1 != name.size())
        return result;
    result += defaultExt;
    return result;
}

std::string ToSlashSeparators(std::string_view path)
{
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

}  // namespace platform::ui
