#pragma once
// For the tests: the start of each case, every record and the screen's size
// back to their start values (the program itself starts with them so).

void reset_all_state();
