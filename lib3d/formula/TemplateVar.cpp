// List operations of template variables and their comma and semicolon texts.
#include "lib3d/formula/TemplateVar.h"

#include "platform/text/Numbers.h"

#include <utility>

namespace lib3d {
namespace {

// Items of a comma record, counted from 0.
enum RecordItem : std::size_t { kNick, kValue, kName, kMin, kMax, kExp, kSelects, kType };

// The net count of open brackets, so pieces of one formula can be summed: "max(W" gives 1, "600)"
// gives -1 and "abs(W)" gives 0. Order is not checked, so ")(" gives 0 as well.
int BracketBalance(std::string_view text)
{
    int balance = 0;
    for (char c : text) {
        if (c == '(') ++balance;
        else if (c == ')') --balance;
    }
    return balance;
}

// Splitting at "," cuts a formula such as "max(W,600)" apart; the items that belong to an
// open bracket of the Exp item are put back together when they close it.
std::vector<std::string> ReadCommaRecord(std::string_view record)
{
    std::vector<std::string> items = SplitToStringList(record, ",");
    if (items.size() <= kExp) return items;
    // With "W,600,Width,,,max(W,H),a|b" the Exp item is first "max(W" with balance 1; "H)" brings
    // it to 0, the two are joined again and "a|b" moves back to the Selects position. If the
    // balance never reaches exactly 0, the items stay as they were split.
    int balance = BracketBalance(items[kExp]);
    for (std::size_t last = kExp + 1; balance > 0 && last < items.size(); ++last) {
        balance += BracketBalance(items[last]);
        if (balance == 0) {
            for (std::size_t i = kExp + 1; i <= last; ++i) items[kExp] += "," + items[i];
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(kExp + 1);
            // Erasing the joined pieces shifts Selects and Type back to their own indices. The
            // balance is 0 here, so the loop ends before it could read the shortened list.
            items.erase(first, items.begin() + static_cast<std::ptrdiff_t>(last + 1));
        }
    }
    return items;
}

bool IsTVariable(const TemplateVar& var) { return var.NickName == "T" && var.Name == "T"; }

}  // namespace

// A linear scan, so with a repeated symbol the first variable wins; -1 when there is none.
int FindTemplateVar(const TemplateVarList& vars, std::string_view nick)
{
    int index = 0;
    for (const TemplateVar& var : vars) {
        if (var.NickName == nick) return index;
        ++index;
    }
    return -1;
}

int TemplateVarList::FindVar(std::string_view nick) const { return FindTemplateVar(*this, nick); }

// Changes the formula text only: Value is not evaluated anew, and an unknown symbol is ignored,
// whereas SetVarValue appends one.
void TemplateVarList::SetVarExp(std::string_view nick, std::string_view exp)
{
    if (const int i = FindVar(nick); i >= 0) vars[static_cast<std::size_t>(i)].Exp = exp;
}

void TemplateVarList::SetVarValue(std::string_view nick, double value)
{
    if (const int i = FindVar(nick); i >= 0) {
        vars[static_cast<std::size_t>(i)].Value = value;
    } else {
        AddVar(nick, nick, "", value);
    }
}

// Appends without looking for the symbol. A duplicate stays hidden from FindVar behind the earlier
// variable.
void TemplateVarList::AddVar(std::string_view nick, std::string_view name, std::string_view exp, double value)
{
    TemplateVar var;
    var.NickName = nick;
    var.Name = name;
    var.Exp = exp;
    var.Value = value;
    vars.push_back(std::move(var));
}

void TemplateVarList::AddVarFromText(std::string_view record)
{
    std::vector<std::string> items = ReadCommaRecord(record);
    // A record needs at least symbol, value and name, and a symbol already in the list keeps its
    // variable unchanged. SplitToStringList drops an empty last item, so "W,600," counts as two
    // items and adds nothing.
    if (items.size() <= kName || FindVar(items[kNick]) >= 0) return;
    TemplateVar var;
    var.NickName = std::move(items[kNick]);
    var.Value = platform::text::ParseDouble(items[kValue]);
    var.Name = std::move(items[kName]);
    if (items.size() > kMin) var.Min = std::move(items[kMin]);
    if (items.size() > kMax) var.Max = std::move(items[kMax]);
    if (items.size() > kExp) var.Exp = std::move(items[kExp]);
    if (items.size() > kSelects) var.Selects = std::move(items[kSelects]);
    if (items.size() > kType) var.Type = std::move(items[kType]);
    vars.push_back(std::move(var));
}

// Items the record does not reach keep their old contents, except Max. False, with nothing
// changed, when the value is missing or the symbol is unknown.
bool TemplateVarList::UpdateVarFromText(std::string_view record)
{
    std::vector<std::string> items = ReadCommaRecord(record);
    if (items.size() <= kValue) return false;
    const int index = FindVar(items[kNick]);
    if (index < 0) return false;
    TemplateVar& var = vars[static_cast<std::size_t>(index)];
    var.Value = platform::text::ParseDouble(items[kValue]);
    if (items.size() > kName) var.Name = std::move(items[kName]);
    if (items.size() > kMin) var.Min = std::move(items[kMin]);
    // A record ending in an empty Max, such as "W,600,Width,100,", arrives with only four items
    // because the split drops the last one; exactly four therefore clears Max.
    if (items.size() > kMax) var.Max = std::move(items[kMax]);
    else if (items.size() == kMax) var.Max.clear();
    if (items.size() > kExp) var.Exp = std::move(items[kExp]);
    if (items.size() > kSelects) var.Selects = std::move(items[kSelects]);
    if (items.size() > kType) var.Type = std::move(items[kType]);
    return true;
}

bool TemplateVarList::GetVarValue(std::string_view nick, double& value) const
{
    const int i = FindVar(nick);
    if (i < 0) return false;
    value = vars[static_cast<std::size_t>(i)].Value;
    return true;
}

// An empty result means either an unknown symbol or a variable without a formula.
std::string TemplateVarList::GetVarExp(std::string_view nick) const
{
    const int i = FindVar(nick);
    return i < 0 ? std::string() : vars[static_cast<std::size_t>(i)].Exp;
}

// Unlike the other lookups this one goes on past the first match: a variable whose Selects is
// empty or too short gives way to a later one of the same symbol. With "300|450|600", index 1
// gives 450.
bool TemplateVarList::GetVarSelectValue(std::string_view nick, int index, double& value) const
{
    if (index < 0) return false;
    for (const TemplateVar& var : vars) {
        if (var.NickName != nick || var.Selects.empty()) continue;
        const std::vector<std::string> offered = SplitToStringList(var.Selects, "|");
        if (offered.size() > static_cast<std::size_t>(index)) {
            value = platform::text::ParseDouble(offered[static_cast<std::size_t>(index)]);
            return true;
        }
    }
    return false;
}

// The item order is not that of AddVarFromText: the name precedes the value, Min and Max are left
// out, and Exp comes last, so commas inside a formula shift no other item. The filter is a
// case-sensitive part of Name.
std::string TemplateVarList::GetVarsText(std::string_view filter) const
{
    std::string text;
    bool first = true;
    for (const TemplateVar& var : vars) {
        if (IsTVariable(var)) continue;
        if (!filter.empty() && var.Name.find(filter) == std::string::npos) continue;
        if (!first) text += ';';
        first = false;
        text += var.NickName;
        text += ',';
        text += var.Name;
        text += ',';
        text += platform::text::FormatG(var.Value);
        text += ',';
        text += var.Selects;
        text += ',';
        text += var.Type;
        text += ',';
        text += var.Exp;
    }
    return text;
}

std::vector<std::string> SplitToStringList(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    // An empty separator is found at every position without advancing, which would keep the loop
    // below running forever, so such a text is returned whole.
    std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        pieces.emplace_back(text);
        return pieces;
    }
    const bool blankSeparator = separator == " ";
    std::size_t start = 0;
    while (at != std::string_view::npos) {
        // Runs of blanks count as one separator, while others keep empty pieces: "a,,b" gives
        // three.
        if (at > start || !blankSeparator) pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
        at = text.find(separator, start);
    }
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

bool IsLetterFreeText(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the test; they count
        // as letters, so Chinese text is refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')) return false;
    }
    return true;
}

}  // namespace lib3d
