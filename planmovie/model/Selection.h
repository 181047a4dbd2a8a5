// The selected objects, by id, in the order they were picked.
#pragma once

#include "planmovie/model/PlanObject.h"

#include <algorithm>
#include <vector>

namespace planmovie {

class Selection {
public:
    [[nodiscard]] const std::vector<ObjectId>& Ids() const { return ids; }
    [[nodiscard]] bool Empty() const { return ids.empty(); }
    [[nodiscard]] bool Contains(ObjectId id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    void Clear() { ids.clear(); }
    void Set(std::vector<ObjectId> picked) { ids = std::move(picked); }
    void Add(ObjectId id)
    {
        if (!Contains(id))
            ids.push_back(id);
    }

private:
    std::vector<ObjectId> ids;
};

}  // namespace planmovie
