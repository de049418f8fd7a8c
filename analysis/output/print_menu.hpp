#pragma once
// Printing of output files.
#include <string_view>

void print_file(std::string_view name);
