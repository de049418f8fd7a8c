#pragma once
// For the tests: the screen library's size back to its start value (none), as
// the program starts with it. Everything else a case needs it builds afresh in
// its own records.

void reset_screen_size();
