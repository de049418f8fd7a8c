#pragma once
// An identification tool that uses the fit: the two folders use each other,
// though no module is on a cycle.
#include "analysis/tools/peaks/fit.hpp"
