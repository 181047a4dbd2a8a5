/*
 * Remembers wall ends by exact position. Meet comes first and Add follows only a false answer,
 * because a position keeps its first entry.
 */
#include "lib3d/scene/walls/WallEndPlaces.h"

namespace lib3d {

std::size_t WallEndPlaces::PositionHash::operator()(const irr::core::vector3df& p) const noexcept
{
    const std::hash<float> hash;  // + 0.0f folds -0 into 0, which compare equal
    return (hash(p.X + 0.0f) * 31u ^ hash(p.Y + 0.0f)) * 31u ^ hash(p.Z + 0.0f);
}

bool WallEndPlaces::Meet(const irr::core::vector3df& at)
{
    const auto found = at_.find(at);
    if (found == at_.end())
        return false;
    Entry& entry = found->second;
    // A piece is listed once however many ends meet it, and a null piece never.
    if (entry.piece && !entry.met)
        met_.push_back(entry.piece);
    entry.met = true;
    return true;
}

void WallEndPlaces::Add(const irr::core::vector3df& at, irr::scene::ISceneNode* piece)
{
    at_.try_emplace(at, Entry{piece, false});
}

}  // namespace lib3d
