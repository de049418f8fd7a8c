#pragma once
// The headless runner a labelling or identification test drives the tools
// with. Each run is a child process that makes its own records: the peak list
// and X-ray lines in its labels, the fit settings the identification reads and
// the PostScript copy the labels mirror into.
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

namespace {

using headless_test::ChildRun;
using headless_test::run_headless;

}  // namespace
