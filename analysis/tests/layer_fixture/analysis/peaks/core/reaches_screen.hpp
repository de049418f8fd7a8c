#pragma once
// A core that reaches for the screen.
#include "platform/screen.hpp"
