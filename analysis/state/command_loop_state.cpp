#include "analysis/state/command_loop_state.hpp"

namespace state {

CommandLoopState command_loop_state;

}  // namespace state
