// Entry point of the qorvel program: the arguments go to the start-up, which
// decides the run. A panic that reaches the top of the main thread was
// reported already (crash report, log line, standard error); the process
// then ends with 101.
#include <string>
#include <vector>

#include "crash/panic.h"
#include "platform/thread_identity.h"
#include "startup/start_up.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    int code = 101;
    qorvel::run_guarded([&] { code = qorvel::run_program(arguments); });
    return code;
}
