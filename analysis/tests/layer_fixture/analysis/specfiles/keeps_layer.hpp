#pragma once
// A reader that keeps its layer.
#include <string>

#include "devlib/util/records.hpp"
