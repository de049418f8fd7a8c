/*
 * Looks for a character other than a space, so a tab counts as content.
 */
#include "frontend/core/simulation_inputs.hpp"

namespace frontend {

bool is_empty_text(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace frontend
