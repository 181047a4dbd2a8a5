// Merging plans with unique names.
#include "planmovie/model/PlanMerge.h"

#include "planmovie/model/PlanText.h"
#include "platform/text/Numbers.h"

#include <map>
#include <set>

namespace planmovie {

namespace {

using platform::text::FormatInt;
using platform::text::ParseInt;

// Names in use while copies are added: those of the plan, then those of each copy once it is
// settled, so copies can't clash with one another either.
struct TakenNames {
    std::set<std::string, std::less<>> names;      // `name` values
    std::set<std::string, std::less<>> planNames;  // `qv2dname` values and names
    // Per kind, the highest "#" number; wider than the names' numbers, so the next one past
    // "#2147483647" still counts up.
    std::map<std::string, long long, std::less<>> highest;

    void Take(const PlanObject& object)
    {
        const std::string name(object.Name());
        if (name.empty())
            return;
        names.insert(name);
        planNames.insert(name);
        if (object.record.Has("qv2dname"))
            planNames.insert(std::string(object.record.Value("qv2dname")));
        // A name such as "X#12" raises the top number of "X" to 12; names without "#" leave the
        // numbers alone.
        const std::size_t hash = name.find('#');
        if (hash != std::string::npos) {
            long long& top = highest[name.substr(0, hash)];
            top = std::max(top, static_cast<long long>(ParseInt(std::string_view(name).substr(hash + 1))));
        }
    }
    // Both sets are searched for either sort of name, so a new `name` can't equal another object's
    // plan name.
    [[nodiscard]] bool Taken(std::string_view name) const
    {
        return names.contains(name) || planNames.contains(name);
    }
    std::string FreeName(std::string_view name)
    {
        const std::string kind(KindName(name));
        // A reference, so the raised number stays for the next call: after a top of 7 come "#8"
        // and "#9" without trying the lower ones again. The loop steps past numbers that are in
        // use only as plan names.
        long long& top = highest[kind];
        std::string candidate;
        do
            candidate = kind + "#" + FormatInt(++top);
        while (Taken(candidate));
        return candidate;
    }
    std::string FreePlanName(std::string_view planName) const
    {
        std::string candidate;
        // Counting starts at 2, so "门洞" becomes "门洞2", or "门洞3" when that is taken.
        for (int n = 2;; ++n) {
            candidate = std::string(planName) + FormatInt(n);
            if (!Taken(candidate))
                return candidate;
        }
    }
};

// `holedata` names its openings by plan name ("qv2dname=门洞" among ","-joined pairs).
std::string RenamedHoleData(std::string_view holeData, const std::map<std::string, std::string, std::less<>>& renamed)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = holeData.find(',', start);
        std::string_view pair = holeData.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        constexpr std::string_view key = "qv2dname=";
        // The whole value must match: with "X" renamed to "X2", "a=1,qv2dname=X" becomes
        // "a=1,qv2dname=X2", while "qv2dname=X1" stays. Other pairs are copied unchanged.
        const auto found = pair.substr(0, key.size()) == key ? renamed.find(pair.substr(key.size())) : renamed.end();
        if (found != renamed.end())
            out.append(key).append(found->second);
        else
            out += pair;
        if (end == std::string_view::npos)
            break;
        out += ',';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::vector<ObjectId> AddRenamedCopies(PlanDocument& document, PlanEdit& edit, std::vector<PlanObject> objects)
{
    TakenNames taken;
    for (const PlanObject& object : document.Objects())
        taken.Take(object);

    std::map<std::string, std::string, std::less<>> renamedPlanNames;
    // All renaming is done before any reference is rewritten, since a wall may refer to an object
    // that comes later in the list.
    for (PlanObject& object : objects) {
        const std::string name(object.Name());
        // A record without a name has nothing to rename, but the second pass still adds it if it
        // has text.
        if (name.empty())
            continue;
        const bool ownPlanName = object.record.Has("qv2dname");
        // Copied as a string before the record changes, because it is compared with the new plan
        // name and serves as the key for rewriting references.
        const std::string oldPlanName(object.PlanName());
        if (taken.Taken(name))
            object.record.Set("name", taken.FreeName(name));
        if (ownPlanName && taken.Taken(oldPlanName))
            object.record.Set("qv2dname", taken.FreePlanName(oldPlanName));
        if (object.PlanName() != oldPlanName)
            renamedPlanNames[oldPlanName] = std::string(object.PlanName());
        // Taken after the renaming, so a later copy with the same name sees the final one and gets
        // another.
        taken.Take(object);
    }

    std::vector<ObjectId> added;
    for (PlanObject& object : objects) {
        if (object.record.Has("holedata") && !renamedPlanNames.empty())
            object.record.Set("holedata", RenamedHoleData(object.record.Value("holedata"), renamedPlanNames));
        // Joined walls name each other.
        for (const std::string_view key : {"joinl", "joinr"})
            if (const auto found = renamedPlanNames.find(object.record.Value(key)); found != renamedPlanNames.end())
                object.record.Set(key, found->second);
        if (object.record.Text().empty())
            continue;  // empty records of the merged text carry nothing
        std::string refused;
        (void)object.Refresh(refused);  // names changed only
        added.push_back(edit.Add(std::move(object)));
    }
    return added;
}

bool MergePlanText(PlanDocument& document, UndoStack& undo, std::string_view text, std::string& error)
{
    // Parsed before the edit is opened, so a refused text leaves both the plan and the undo stack
    // alone.
    ReadPlan plan = ReadPlanText(text);
    if (!plan.error.empty()) {
        error = plan.error;
        return false;
    }
    // All copies go into one edit, committed once. A text without records to add still counts as
    // success.
    PlanEdit edit(document, undo);
    (void)AddRenamedCopies(document, edit, std::move(plan.objects));
    (void)edit.Commit();
    return true;
}

}  // namespace planmovie
