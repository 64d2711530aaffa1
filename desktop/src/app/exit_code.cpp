// The process exit code of a windowed run, kept in one atomic integer.
#include "app/exit_code.h"

namespace qorvel {

std::atomic<int>& exit_code() {
    static std::atomic<int> code{0};
    return code;
}

}  // namespace qorvel
