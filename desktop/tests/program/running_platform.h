// The system the tests run on as crash reports name it ("linux x86_64"),
// read from uname, apart from the program's own words.
#pragma once

#include <sys/utsname.h>

#include <cctype>
#include <string>

namespace qorvel_test {

inline std::string running_platform() {
    utsname name{};
    if (::uname(&name) != 0) return "uname failed";
    std::string system = name.sysname;
    for (char& c : system) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return system + ' ' + name.machine;
}

}  // namespace qorvel_test
