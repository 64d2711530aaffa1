# The standard and {fmt} headers nearly every source file includes, compiled
# once per library as a precompiled header: parsing them was most of each
# file's build time. EXTRA names headers one library adds to the set.
function(qo_common_headers target)
  target_precompile_headers(${target} PRIVATE
    <algorithm> <cmath> <cstdint> <expected> <functional> <map> <memory> <optional>
    <span> <string> <string_view> <utility> <variant> <vector>
    <fmt/format.h> ${ARGN})
endfunction()
