#pragma once
// The start of a run (and of each test): every record and the screen's size
// back to their start values.
void reset_all_state();
