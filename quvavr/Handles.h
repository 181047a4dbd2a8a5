// 32-bit ids for the objects that texts name: given out here, looked up and checked when a
// text brings one back, never cast to a pointer.
#pragma once

#include "quvavr/IrrPtr.h"

#include <ISceneManager.h>
#include <ISceneNode.h>

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <unordered_map>

namespace quvavr {

// An id of one kind of object. 0 names nothing: it is what a text without a number reads as.
template <class Tag>
struct Handle {
    std::uint32_t v = 0;

    [[nodiscard]] explicit operator bool() const { return v != 0; }
    friend bool operator==(Handle, Handle) = default;
};

// Hands out ids for objects of type T and finds the objects again. Irrlicht objects are
// grabbed while they have an id, so an id never leads to freed memory; a scene node also has
// to be still in its scene (its parents lead to the scene root) to be found.
template <class T, class Tag = T>
class HandleRegistry {
public:
    using HandleType = Handle<Tag>;

    HandleRegistry() = default;
    HandleRegistry(const HandleRegistry&) = delete;
    HandleRegistry& operator=(const HandleRegistry&) = delete;
    ~HandleRegistry() { Clear(); }

    // The object's id, given out on first use and kept while the object is registered.
    // Ids are not reused. A null object has the id 0.
    [[nodiscard]] HandleType HandleOf(T* object)
    {
        if (!object)
            return {};
        if (auto found = ids.find(object); found != ids.end())
            return {found->second};
        assert(nextId < 0x7FFFFFFFu && "ids must stay readable as positive C ints");
        const std::uint32_t id = nextId++;
        ids.emplace(object, id);
        objects.emplace(id, object);
        if constexpr (IsRefCounted)
            object->grab();
        return {id};
    }

    // The object of an id that we gave out ourselves and know to be alive.
    [[nodiscard]] T* FindById(HandleType handle) const
    {
        T* object = FindByIdNoOops(handle);
        assert(object && "an id of our own must name a live object");
        return object;
    }

    // The object of an id read from a text or a file, or null when the id names nothing
    // (never given out, forgotten, or a node that has left its scene).
    [[nodiscard]] T* FindByIdNoOops(HandleType handle) const
    {
        const auto found = objects.find(handle.v);
        if (found == objects.end())
            return nullptr;
        if constexpr (std::is_base_of_v<irr::scene::ISceneNode, T>) {
            if (!IsInScene(found->second))
                return nullptr;
        }
        return found->second;
    }

    // Takes the object's id back (the object goes away or leaves the scene).
    void Forget(T* object)
    {
        const auto found = ids.find(object);
        if (found == ids.end())
            return;
        objects.erase(found->second);
        ids.erase(found);
        if constexpr (IsRefCounted)
            object->drop();
    }

    void Clear()
    {
        if constexpr (IsRefCounted) {
            for (const auto& [object, id] : ids)
                object->drop();
        }
        ids.clear();
        objects.clear();
    }

    [[nodiscard]] std::size_t size() const { return ids.size(); }

private:
    static constexpr bool IsRefCounted = std::is_base_of_v<irr::IReferenceCounted, T>;

    static bool IsInScene(const irr::scene::ISceneNode* node)
    {
        const irr::scene::ISceneNode* root = node->getSceneManager()->getRootSceneNode();
        for (; node; node = node->getParent()) {
            if (node == root)
                return true;
        }
        return false;
    }

    std::unordered_map<T*, std::uint32_t> ids;
    std::unordered_map<std::uint32_t, T*> objects;
    std::uint32_t nextId = 1;
};

struct NodeTag;
struct MeshTag;
using NodeHandle = Handle<NodeTag>;
using MeshHandle = Handle<MeshTag>;

}  // namespace quvavr
