#pragma once
// Half of a cycle.
#include "analysis/display/ring_b.hpp"
