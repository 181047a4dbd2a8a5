// Entry point of the tests that need no Qt application.
#include "tests/support/RunSocketFolder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const tests::support::RunSocketFolder socketFolder;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
