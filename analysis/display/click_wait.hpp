#pragma once
// One click of the mouse, for the command reader and the message line's buttons.
#include <cstdint>

// Shows the pointer, waits for all buttons up, then for a button down; hides the pointer.
// When the window is closed it returns at once with button 0 at (-1, -1).
void wait_for_click(int& x, int& y, std::int16_t& button);

bool is_point_in_box(int x, int y, int x_low, int x_high, int y_low, int y_high);
