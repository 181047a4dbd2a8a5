// The holder owns exactly one reference: it never leaks one and never drops one it did not take.
#include "quvavr/IrrPtr.h"

#include <SMesh.h>
#include <gtest/gtest.h>

using quvavr::IrrPtr;

TEST(IrrPtr, HoldsOneReferenceThroughCopiesMovesAndReset)
{
    IrrPtr<irr::scene::SMesh> keeper(new irr::scene::SMesh);
    irr::scene::SMesh* mesh = keeper.get();
    EXPECT_EQ(mesh->getReferenceCount(), 1);
    {
        IrrPtr<irr::scene::SMesh> copy = keeper;
        EXPECT_EQ(mesh->getReferenceCount(), 2);
        IrrPtr<irr::scene::SMesh> moved = std::move(copy);
        EXPECT_EQ(mesh->getReferenceCount(), 2);
        EXPECT_FALSE(copy);
        moved = keeper;  // the same object again: still one reference per holder
        EXPECT_EQ(mesh->getReferenceCount(), 2);
    }
    EXPECT_EQ(mesh->getReferenceCount(), 1);

    IrrPtr<irr::scene::SMesh> lent = IrrPtr<irr::scene::SMesh>::Grab(mesh);
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    lent.Reset();
    EXPECT_EQ(mesh->getReferenceCount(), 1);

    mesh->grab();
    IrrPtr<irr::scene::SMesh> adopted(mesh);
    irr::scene::SMesh* released = adopted.Release();
    EXPECT_EQ(released, mesh);
    EXPECT_EQ(mesh->getReferenceCount(), 2);
    released->drop();
}
