/*
 * Gives the screen size its default value again; no Records involved.
 */
#include "analysis/tests/reset_all_state.hpp"

#include "analysis/state/records.hpp"
#include "devlib/screen/screen_size.hpp"

void reset_all_state() { screen_size = {}; }
