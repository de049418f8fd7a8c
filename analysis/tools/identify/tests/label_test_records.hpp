#pragma once
// The headless runner a labelling or identification test drives the tools
// with. Each run is a child process that makes its own records: the peak list
// and X-ray lines in its labels, the fit settings the identification reads and
// the PostScript copy the labels mirror into.
#include <functional>
#include <memory>
#include <ostream>

#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

// Runs `prepare` in a child on fresh records with the display started.
inline ChildRun run_on_fresh_records(const std::function<void(state::Records&)>& prepare) {
    return run_headless("", [&prepare](std::ostream&) {
        auto records = std::make_unique<state::Records>();
        headless_test::start_display(records->display);
        prepare(*records);
    });
}

}  // namespace
