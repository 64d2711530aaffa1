# Batched ("unity") compilation, opt-in with -DQO_UNITY=ON: each target's
# sources are compiled sixteen to a file, so the headers and templates they
# share are compiled once per batch. The test command builds this way. The
# files listed in cmake/unity_alone.txt define file-local names that another
# file of their target also defines; they are compiled alone.
option(QO_UNITY "Compile each target's sources in batches" OFF)
if(QO_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# Marks the listed files, after every target is defined.
function(qo_unity_alone)
  if(NOT QO_UNITY)
    return()
  endif()
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_alone.txt files REGEX "^[^#]")
  foreach(file ${files})
    if(file MATCHES "^tools/qo/")
      set(dir tools/qo)
    else()
      string(REGEX MATCH "^[^/]+" dir ${file})
    endif()
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
