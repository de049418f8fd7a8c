#pragma once
// A second cycle, which also uses the module between the two.
#include "analysis/display/between.hpp"
#include "analysis/display/ring_d.hpp"
