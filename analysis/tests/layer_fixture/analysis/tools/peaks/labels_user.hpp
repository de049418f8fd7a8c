#pragma once
// A peak tool that uses the labels.
#include "analysis/tools/identify/labels.hpp"
