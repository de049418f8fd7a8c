#pragma once
#include "frontend/core/number_format.hpp"

namespace frontend {

// The user's number format: QLocale()'s, which tests may set with QLocale::setDefault.
NumberFormat locale_number_format();

}  // namespace frontend
