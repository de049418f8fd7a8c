#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "platform/session.hpp"

// Without a script and without a desktop no session can start; the message
// tells both ways to run: headless with a script, or on a desktop.
namespace {

TEST(NoDisplayMessage, TellsHowToRunHeadlessOrWithADisplay) {
    for (const char* name : {"KORLAN_SCRIPT", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    ASSERT_FALSE(platform::start_session());
    const std::string error = platform::last_session_error();
    EXPECT_EQ(error.rfind("no display available", 0), 0u) << error;
    for (const char* hint : {"KORLAN_SCRIPT", "DISPLAY (X11)", "WAYLAND_DISPLAY (Wayland)"})
        EXPECT_NE(error.find(hint), std::string::npos) << hint << " in: " << error;
}

}  // namespace
