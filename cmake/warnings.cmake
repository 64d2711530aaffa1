# Flags every target of ours carries. Results must match to the last bit, so
# the compiler may never fuse a multiply and an add on its own, and never
# relax IEEE semantics.
add_library(qo_flags INTERFACE)
target_compile_options(qo_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
  -ffp-contract=off -fno-fast-math -fno-math-errno)
if(QO_SANITIZE)
  target_compile_options(qo_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(qo_flags INTERFACE -fsanitize=address,undefined)
endif()
