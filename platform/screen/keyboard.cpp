// The type-ahead queue. Like the BIOS buffer it is bounded: keys beyond it are
// dropped, never half an extended key.
#include "platform/keyboard.hpp"

#include <deque>

#include "platform/screen/session_internal.hpp"
#include "platform/session.hpp"

namespace platform::keyboard {
namespace {

constexpr std::size_t kCapacity = 4096;

std::deque<std::uint8_t>& queue() {
    static std::deque<std::uint8_t> bytes;
    return bytes;
}

}  // namespace

int read_char() {
    while (queue().empty()) platform::input_idle();
    const std::uint8_t code = queue().front();
    queue().pop_front();
    return code;
}

bool key_waiting() { return !queue().empty(); }

void flush() { queue().clear(); }

void push_char(std::uint8_t code) {
    detail::note_input_activity();
    if (queue().size() < kCapacity) queue().push_back(code);
}

void push_extended(std::uint8_t scan_code) {
    detail::note_input_activity();
    if (queue().size() + 2 > kCapacity) return;
    queue().push_back(0);
    queue().push_back(scan_code);
}

std::size_t queued() { return queue().size(); }

}  // namespace platform::keyboard
