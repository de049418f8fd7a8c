#pragma once
// A file writer that reaches up to the widget kit.
#include "analysis/display/ring_a.hpp"
