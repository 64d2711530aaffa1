# Flags every target of ours carries. Results must match to the last bit, so
# the compiler may never fuse a multiply and an add on its own, and never
# relax IEEE semantics.
add_library(qo_flags INTERFACE)
target_compile_options(qo_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  -ffp-contract=off -fno-fast-math -fno-math-errno)
# g++ 12 reports a false -Wrestrict inside std::string's operator+ at -O2
# (GCC bug 105329); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(qo_flags INTERFACE -Wno-restrict)
endif()
# Value kind checks (qo/py/kind_check.h) run in debug and sanitizer builds.
target_compile_definitions(qo_flags INTERFACE $<$<OR:$<CONFIG:Debug>,$<BOOL:${QO_SANITIZE}>>:QO_KIND_CHECKS>)
if(QO_SANITIZE)
  target_compile_options(qo_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qo_flags INTERFACE -fsanitize=address,undefined)
endif()
# The libFuzzer build (cmake/fuzz.cmake): every target of ours carries the
# coverage hooks and the sanitizers; only the fuzz programs link the driver.
# libstdc++ 12 offers <expected> only from __cpp_concepts 202002, which
# clang 16 implements but does not announce yet. Line tables are enough for
# the sanitizers' stack traces and cost far less to build than full -g.
if(QO_FUZZ)
  target_compile_options(qo_flags INTERFACE -U__cpp_concepts -D__cpp_concepts=202002L
    -gline-tables-only -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qo_flags INTERFACE -fsanitize=address,undefined)
endif()
