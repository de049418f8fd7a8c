#pragma once
// The records a labelling or identification test hands the tools, and the
// headless runner it drives them with. Each run is a child process with its
// own copy of these.
#include "analysis/display/drawing_surface.hpp"
#include "analysis/display/tests/test_bar_headless.hpp"
#include "analysis/state/records.hpp"

namespace {

state::LabelRecords labels;
state::FitSettings fit_settings;  // the fit settings the identification reads
state::PeakList& peak_list = labels.peak_list;
state::PageCopy page;  // the PostScript copy the labels mirror into
const display::DrawingSurface surface(page);

using headless_test::ChildRun;
using headless_test::run_headless;

}  // namespace
