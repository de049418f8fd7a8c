#pragma once
// A widget that reaches up to a screen tool.
#include "analysis/tools/peaks/labels_user.hpp"
