# The libFuzzer build, opt-in: -DQO_FUZZ=ON with clang 16 or later as the
# compiler (scripts/fuzz.sh configures it). Every fuzz program is built by
# qo_fuzz_target, which also notes its seed corpus and dictionary in
# fuzz_targets.txt for the fuzz script, one line each:
#   <name> <seed corpus dir> <dictionary or ->
# The programs themselves land in <build>/fuzz/.
option(QO_FUZZ "Build the libFuzzer programs (needs clang 16 or later)" OFF)
if(QO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    message(FATAL_ERROR "QO_FUZZ needs clang++ 16 or later as the compiler "
      "(e.g. -DCMAKE_CXX_COMPILER=clang++-16; scripts/fuzz.sh does this)")
  endif()
  add_custom_target(fuzz_targets)
  set(QO_FUZZ_LIST ${PROJECT_BINARY_DIR}/fuzz_targets.txt)
  file(WRITE ${QO_FUZZ_LIST} "")
endif()

# qo_fuzz_target(name source [LIBS libraries...] [SOURCES sources...]): a
# fuzz program from one harness source beside a corpus/<name>/ folder and an
# optional <name>.dict, linked with the engine unless SOURCES lists what it
# needs instead.
function(qo_fuzz_target name source)
  cmake_parse_arguments(FUZZ "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${source} ${FUZZ_SOURCES})
  # A fuzz program reads its component's private headers too.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/qo-engine/include
    ${PROJECT_SOURCE_DIR}/qo-engine/src ${CMAKE_CURRENT_SOURCE_DIR}/src)
  if(FUZZ_SOURCES)
    target_link_libraries(${name} PRIVATE qo_flags ${FUZZ_LIBS})
  else()
    target_link_libraries(${name} PRIVATE qo_engine ${FUZZ_LIBS})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(fuzz_targets ${name})
  set(dict ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name}.dict)
  if(NOT EXISTS ${dict})
    set(dict -)
  endif()
  file(APPEND ${QO_FUZZ_LIST}
    "${name} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name} ${dict}\n")
endfunction()
