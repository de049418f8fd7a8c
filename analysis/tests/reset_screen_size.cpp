/*
 * Gives the screen size its default value; records stay untouched.
 */
#include "analysis/tests/reset_screen_size.hpp"

#include "devlib/screen/screen_size.hpp"

void reset_screen_size() { screen_size = {}; }
