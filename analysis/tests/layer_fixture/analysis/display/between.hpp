#pragma once
// Used by one cycle and using another, but on none.
#include "analysis/display/ring_a.hpp"
