/*
 * Compares a command code with a name, leaving blank padding aside.
 */
#include "analysis/state/loop_entry.hpp"

bool code_is(const CommandCode& code, std::string_view name) { return rec::padded_equal(code.view(), name); }
