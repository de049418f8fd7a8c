#pragma once
// The other half of the second cycle.
#include "analysis/display/ring_c.hpp"
