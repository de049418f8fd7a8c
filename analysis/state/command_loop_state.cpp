/*
 * Defines the one state object that the commands share.
 */
#include "analysis/state/command_loop_state.hpp"

CommandLoopState command_loop_state;
