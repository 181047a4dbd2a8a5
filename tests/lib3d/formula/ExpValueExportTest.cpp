// GetExpValue as an outside caller sees it: loaded from the built library by name, texts in,
// a double out, and the target untouched whenever the answer is false.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

namespace {

using GetExpValueFn = bool (*)(const char*, const char*, const char*, double*);

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

TEST(ExpValueExportTest, GetExpValueEvaluatesThroughTheLoadedLibrary)
{
    const std::unique_ptr<void, LibraryCloser> library(dlopen(QUVA3D_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_NE(nullptr, library) << dlerror();
    const auto getExpValue = reinterpret_cast<GetExpValueFn>(dlsym(library.get(), "GetExpValue"));
    ASSERT_NE(nullptr, getExpValue) << dlerror();

    double out = -1;
    ASSERT_TRUE(getExpValue("a+b", "a,b", "1,2,3", &out));
    EXPECT_EQ(3, out);
    ASSERT_TRUE(getExpValue("max(宽,600)/2", "宽", "1200", &out));
    EXPECT_EQ(600, out);

    out = -1;
    EXPECT_FALSE(getExpValue("a+b", "a,b", "1", &out));
    EXPECT_FALSE(getExpValue("a+", "a", "1", &out));
    EXPECT_FALSE(getExpValue("a/0", "a", "1", &out));
    EXPECT_FALSE(getExpValue(nullptr, "a", "1", &out));
    EXPECT_FALSE(getExpValue("a", nullptr, "1", &out));
    EXPECT_FALSE(getExpValue("a", "a", nullptr, &out));
    EXPECT_FALSE(getExpValue("a", "a", "1", nullptr));
    EXPECT_EQ(-1, out);
}

}  // namespace
