// korlan: interactive spectrum analysis on a 640 x 480, 16-colour screen.
// No command-line arguments; a spectrum name may be handed over in params.dat.
// Exit statuses: see program.hpp (0 normal, 1 no screen session, 3 input
// script ran out, 4 fonts or emblem missing, 5 no mouse, 6 bad spectrum file,
// 7 unexpected fault).
#include <iostream>

#include "analysis/app/program.hpp"
#include "platform/session.hpp"

using namespace app;

int main() {
    if (!platform::start_session()) {
        std::cout << platform::last_session_error() << '\n';
        return kExitNoSession;
    }
    const int status = run_korlan(std::cout);
    std::cout.flush();
    platform::exit_program(status);
}
