// Entry point of the qorvel program. The window comes with a later change;
// for now the program answers --version and --help.
#include <cstdio>
#include <cstring>

namespace {

void print_help() {
    std::puts("qorvel " QORVEL_VERSION " - a desktop scientific model of biology\n"
              "\n"
              "usage: qorvel [--version | -V] [--help | -h]");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-V")) {
            std::puts("qorvel " QORVEL_VERSION);
            return 0;
        }
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            print_help();
            return 0;
        }
    }
    print_help();
    return 0;
}
