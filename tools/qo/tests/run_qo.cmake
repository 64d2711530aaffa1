# Runs QO with the arguments ARGS (separated by "|"), standard input from INPUT (when given), and
# checks the exit status against EXPECTED_STATUS and, when EXPECTED is
# given, standard output against that file, byte for byte.
string(REPLACE "|" ";" arguments "${ARGS}")
if(DEFINED INPUT)
  set(input_option INPUT_FILE ${INPUT})
endif()
execute_process(COMMAND ${QO} ${arguments}
  ${input_option}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status STREQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "qo exited with ${status}, expected ${EXPECTED_STATUS}\n${errors}")
endif()
if(DEFINED EXPECTED)
  file(READ ${EXPECTED} expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "qo's replies differ from ${EXPECTED}\n--- got:\n${actual}\n--- expected:\n${expected}")
  endif()
endif()
