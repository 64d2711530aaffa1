# Runs QO with the arguments ARGS (separated by "|") and standard input from
# INPUT, and checks that it answers every request line with a SOLVED reply.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${QO} ${arguments}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qo exited with ${status}\n${errors}")
endif()
file(STRINGS ${INPUT} requests)
list(LENGTH requests request_count)
# Counted in the text itself: replies hold brackets and semicolons, which
# CMake's lists would not keep apart.
string(REGEX MATCHALL "\n" newlines "\n${actual}")
string(REGEX MATCHALL "\n{\"outcome\":\"SOLVED\"" solved "\n${actual}")
list(LENGTH newlines line_count)
list(LENGTH solved solved_count)
math(EXPR reply_count "${line_count} - 1")
if(NOT reply_count EQUAL request_count OR NOT solved_count EQUAL request_count)
  message(FATAL_ERROR "${request_count} requests, ${reply_count} replies, ${solved_count} solved:\n${actual}")
endif()
