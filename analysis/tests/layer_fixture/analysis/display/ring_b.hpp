#pragma once
// The other half of the cycle.
#include "analysis/display/ring_a.hpp"
