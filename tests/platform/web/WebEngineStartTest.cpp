// Chromium ends the process when it runs as root with its sandbox on; the check must say no
// exactly then, and see every way a user can switch the sandbox off.
#include "platform/web/WebEngineStart.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::web::CanStartWebEngine;
using platform::web::EngineStartConditions;

TEST(WebEngineStart, RefusesOnlyRootWithTheSandboxOn)
{
    struct Case {
        const char* what;
        EngineStartConditions conditions;
        bool canStart;
    };
    const Case cases[] = {
        {"a plain user", {false, false, "", {"prog"}}, true},
        {"root", {true, false, "", {"prog"}}, false},
        {"root, sandbox variable", {true, true, "", {"prog"}}, true},
        {"root, flag among others", {true, false, "--disable-gpu --no-sandbox", {"prog"}}, true},
        {"root, flag with one dash", {true, false, "-no-sandbox", {"prog"}}, true},
        {"root, flag with a value", {true, false, "--no-sandbox=1", {"prog"}}, true},
        {"root, another flag", {true, false, "--no-sandboxing --disable-gpu", {"prog"}}, false},
        {"root, engine argument", {true, false, "", {"prog", "--webEngineArgs", "--no-sandbox"}}, true},
        // Qt hands Chromium only what follows --webEngineArgs.
        {"root, program argument", {true, false, "", {"prog", "--no-sandbox"}}, false},
        {"root, argument before the marker", {true, false, "", {"prog", "--no-sandbox", "--webEngineArgs"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CanStartWebEngine(c.conditions), c.canStart);
    }
}

TEST(WebEngineStart, ReadsTheSandboxSettingsOfThisProcess)
{
    ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "", 1);
    ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--x --no-sandbox", 1);
    const EngineStartConditions read = platform::web::CurrentEngineStartConditions();
    ::unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    ::unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    EXPECT_TRUE(read.disableSandboxSet);  // set, even empty, is how Qt reads it
    EXPECT_EQ(read.chromiumFlags, "--x --no-sandbox");
    EXPECT_FALSE(platform::web::CurrentEngineStartConditions().disableSandboxSet);
}

}  // namespace
