// Template variables of a cabinet group: the record, the ordered list with its lookup rules,
// and the text forms that the cabinet commands exchange.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lib3d {

// One template variable. Texts are UTF-8; a new variable has every text empty and Value 0.
struct TemplateVar {
    std::string NickName;  // the symbol formulas use; lookups compare it byte for byte
    std::string Name;      // the name shown to the user
    std::string Exp;       // the variable's own formula; empty for a plain value
    double Value = 0.0;
    std::string Min;       // lower limit as a decimal text; empty: none
    std::string Max;       // upper limit as a decimal text; empty: none
    std::string Selects;   // offered values separated by "|"; empty: free
    std::string Type;      // kept as it stands; compositions read "0", "1" and "2" as bay marks

    friend bool operator==(const TemplateVar&, const TemplateVar&) = default;
};

// A group's variables in their order. Formulas and texts see them in this order, and every
// lookup answers the first variable whose NickName equals the symbol; duplicates are allowed.
class TemplateVarList {
public:
    using iterator = std::vector<TemplateVar>::iterator;
    using const_iterator = std::vector<TemplateVar>::const_iterator;

    TemplateVarList() = default;
    TemplateVarList(std::initializer_list<TemplateVar> items) : vars(items) {}

    [[nodiscard]] iterator begin() { return vars.begin(); }
    [[nodiscard]] iterator end() { return vars.end(); }
    [[nodiscard]] const_iterator begin() const { return vars.begin(); }
    [[nodiscard]] const_iterator end() const { return vars.end(); }
    [[nodiscard]] std::size_t size() const { return vars.size(); }
    [[nodiscard]] bool empty() const { return vars.empty(); }
    [[nodiscard]] TemplateVar& operator[](std::size_t i) { return vars[i]; }
    [[nodiscard]] const TemplateVar& operator[](std::size_t i) const { return vars[i]; }
    void push_back(TemplateVar var) { vars.push_back(std::move(var)); }
    void clear() { vars.clear(); }
    void reserve(std::size_t count) { vars.reserve(count); }

    // Index of the first variable with that symbol, -1 when there is none.
    [[nodiscard]] int FindVar(std::string_view nick) const;
    // Sets Exp of the first match; nothing when there is none.
    void SetVarExp(std::string_view nick, std::string_view exp);
    // Sets Value of the first match; without one, appends a variable whose NickName and Name
    // are both `nick`.
    void SetVarValue(std::string_view nick, double value);
    // Appends a variable with these fields, whether or not the symbol exists.
    void AddVar(std::string_view nick, std::string_view name, std::string_view exp, double value);
    // Appends the variable of a comma record (NickName, Value, Name, Min, Max, Exp, Selects,
    // Type; the first three required) unless its symbol exists.
    void AddVarFromText(std::string_view record);
    // Overwrites the variable named by a comma record: Value and every field present; a
    // record of exactly four items clears Max. False when the record has fewer than two
    // items or no variable has its symbol.
    [[nodiscard]] bool UpdateVarFromText(std::string_view record);
    // The first match's Value; false and `value` untouched when there is none.
    [[nodiscard]] bool GetVarValue(std::string_view nick, double& value) const;
    // The first match's Exp, "" when there is none.
    [[nodiscard]] std::string GetVarExp(std::string_view nick) const;
    // Offered value number `index` (from 0) of the first variable of that symbol whose
    // Selects holds that many; false and `value` untouched when none does.
    [[nodiscard]] bool GetVarSelectValue(std::string_view nick, int index, double& value) const;
    // "NickName,Name,Value,Selects,Type,Exp" per variable whose Name contains `filter`
    // (every variable for an empty filter), joined by ";". A variable whose NickName and
    // Name are both "T" is left out; Value is written as "%g" writes it.
    [[nodiscard]] std::string GetVarsText(std::string_view filter) const;

    friend bool operator==(const TemplateVarList&, const TemplateVarList&) = default;

private:
    std::vector<TemplateVar> vars;
};

// Index of the first variable with that symbol, -1 when there is none.
[[nodiscard]] int FindTemplateVar(const TemplateVarList& vars, std::string_view nick);

// The pieces of `text` between occurrences of `separator`, in order. Without an occurrence
// the whole text is the one piece (an empty text gives one empty piece). Empty pieces between
// separators or before a leading one are kept, except for the separator " "; a trailing
// separator adds nothing.
[[nodiscard]] std::vector<std::string> SplitToStringList(std::string_view text, std::string_view separator);

// True when the text is not empty and holds no letter, so that it names no variable (a
// bare number such as "600"). Non-ASCII characters count as letters: names may be Chinese.
[[nodiscard]] bool IsLetterFreeText(std::string_view text);

}  // namespace lib3d
