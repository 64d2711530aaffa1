# Runs `qo figures` over the request lines in INPUT and hands the replies to
# the figure check. Expects QO, CHECK, INPUT and OUT (the replies file);
# REQUIRED, when given, names the figures each request must have; QO_ARGS,
# when given, are further arguments of `qo figures` ("|"-separated).
string(REPLACE "|" ";" qo_args "${QO_ARGS}")
execute_process(COMMAND ${QO} figures ${qo_args} INPUT_FILE ${INPUT} OUTPUT_FILE ${OUT} RESULT_VARIABLE qo_status)
if(NOT qo_status EQUAL 0)
  message(FATAL_ERROR "qo figures exited with ${qo_status}")
endif()
if(DEFINED REQUIRED)
  set(check_args ${OUT} ${INPUT} ${REQUIRED})
else()
  set(check_args ${OUT})
endif()
execute_process(COMMAND ${CHECK} ${check_args} RESULT_VARIABLE check_status)
if(NOT check_status EQUAL 0)
  message(FATAL_ERROR "the figure check found faults")
endif()
