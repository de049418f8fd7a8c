#pragma once
// The peak reports open from START ANALYSIS until exit.
#include <string>

#include "analysis/state/one_based.hpp"

namespace state {

struct OpenReports {
    OneBased<std::string, kSpectrumCount> name;  // by spectrum: the report's file name, "" while closed
};

}  // namespace state
