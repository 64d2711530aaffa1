# Shared set-up of the GoogleTest programs. Test files are drivers: they are
# compiled with light optimisation and a precompiled GoogleTest header, which
# halves their build time; the code under test keeps the project's flags.
function(qo_test_program target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <vector> <expected>)
  target_compile_options(${target} PRIVATE -O1 -g0)
endfunction()
