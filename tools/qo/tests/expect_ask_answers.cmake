# Runs QO with the arguments ARGS (separated by "|") on the questions of
# INPUT (one per line) and checks each AskResult against the line of
# EXPECTED at the same place: a JSON object whose members ("outcome",
# "capability", "inputs", ...) must equal the reply's members of those names.
string(REPLACE "|" ";" arguments "${ARGS}")
execute_process(COMMAND ${QO} ${arguments}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qo exited with ${status}\n${errors}")
endif()
file(STRINGS ${EXPECTED} expectations)
# Replies hold brackets and semicolons, which CMake's lists would not keep
# apart: walk the text one line at a time instead.
set(rest "${actual}")
set(index 0)
foreach(expected IN LISTS expectations)
  string(FIND "${rest}" "\n" cut)
  if(cut EQUAL -1)
    message(FATAL_ERROR "no reply for question ${index}:\n${actual}")
  endif()
  string(SUBSTRING "${rest}" 0 ${cut} reply)
  math(EXPR next "${cut} + 1")
  string(SUBSTRING "${rest}" ${next} -1 rest)
  string(JSON member_count LENGTH "${expected}")
  math(EXPR last "${member_count} - 1")
  foreach(m RANGE ${last})
    string(JSON name MEMBER "${expected}" ${m})
    string(JSON want GET "${expected}" "${name}")
    string(JSON got ERROR_VARIABLE missing GET "${reply}" "${name}")
    if(missing)
      message(FATAL_ERROR "reply ${index} has no \"${name}\":\n${reply}")
    endif()
    string(JSON want_type TYPE "${expected}" "${name}")
    if(want_type STREQUAL "OBJECT" OR want_type STREQUAL "ARRAY")
      string(JSON same EQUAL "${want}" "${got}")
    elseif(want STREQUAL got)
      set(same ON)
    else()
      set(same OFF)
    endif()
    if(NOT same)
      message(FATAL_ERROR "reply ${index}: \"${name}\" is ${got}, expected ${want}:\n${reply}")
    endif()
  endforeach()
  math(EXPR index "${index} + 1")
endforeach()
