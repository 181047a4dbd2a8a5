// Owner of one Irrlicht reference: what a create… call hands out, or a grabbed get… result.
#pragma once

#include <IReferenceCounted.h>

#include <type_traits>
#include <utility>

namespace quvavr {

// Holds exactly one reference to an Irrlicht object and drops it when it goes. Construct it
// from a create… result (the reference passes to the holder); use Grab for a pointer that is
// only lent (get…), so that the holder takes a reference of its own.
template <class T>
class IrrPtr {
    static_assert(std::is_base_of_v<irr::IReferenceCounted, T>, "IrrPtr holds Irrlicht objects");

public:
    IrrPtr() = default;
    explicit IrrPtr(T* created) noexcept : object(created) {}
    IrrPtr(const IrrPtr& other) noexcept : object(other.object) { GrabObject(); }
    IrrPtr(IrrPtr&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    ~IrrPtr() { DropObject(); }

    IrrPtr& operator=(const IrrPtr& other) noexcept
    {
        if (this != &other) {
            IrrPtr copy(other);
            Swap(copy);
        }
        return *this;
    }
    IrrPtr& operator=(IrrPtr&& other) noexcept
    {
        if (this != &other) {
            IrrPtr moved(std::move(other));
            Swap(moved);
        }
        return *this;
    }

    // A holder with a reference of its own to a lent object.
    [[nodiscard]] static IrrPtr Grab(T* lent) noexcept
    {
        IrrPtr holder(lent);
        holder.GrabObject();
        return holder;
    }

    // Drops the held reference and takes over `created`'s (a create… result, or null).
    void Reset(T* created = nullptr) noexcept
    {
        IrrPtr replacement(created);
        Swap(replacement);
    }

    // Gives up the reference without dropping it: the caller owns it now.
    [[nodiscard]] T* Release() noexcept { return std::exchange(object, nullptr); }

    [[nodiscard]] T* get() const noexcept { return object; }
    T* operator->() const noexcept { return object; }
    T& operator*() const noexcept { return *object; }
    explicit operator bool() const noexcept { return object != nullptr; }

    friend bool operator==(const IrrPtr& a, const IrrPtr& b) noexcept { return a.object == b.object; }
    friend bool operator==(const IrrPtr& a, const T* b) noexcept { return a.object == b; }

private:
    void Swap(IrrPtr& other) noexcept { std::swap(object, other.object); }
    void GrabObject() noexcept
    {
        if (object)
            object->grab();
    }
    void DropObject() noexcept
    {
        if (object)
            object->drop();
    }

    T* object = nullptr;
};

}  // namespace quvavr
