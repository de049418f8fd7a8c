#pragma once
// A record that reaches up to the display.
#include "analysis/display/ring_a.hpp"
