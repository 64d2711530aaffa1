# orvane_embed_file(<target> <file> <function> <header>)
#
# Builds <file> into <target> as the body of `std::string_view <function>()`,
# a function declared in <header> (an include path as the target sees it,
# e.g. "lib/embedded_documents.h"; <function> may be namespace-qualified).
# The bytes become a char array written in hex, so the document may hold any
# text; the generated .cpp lives in the build directory and is remade
# whenever the file changes.
#
# This file also runs as a script (cmake -P) to write that .cpp.

if(CMAKE_SCRIPT_MODE_FILE)
  # Script mode: EMBED_INPUT, EMBED_OUTPUT, EMBED_FUNCTION, EMBED_HEADER.
  file(READ "${EMBED_INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  # Sixteen bytes a line; a trailing NUL keeps the array non-empty and the
  # text terminated, and is not part of the view.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line_pattern)
  string(REGEX REPLACE "(${line_pattern})" "\\1\n    " bytes "${bytes}")
  get_filename_component(input_name "${EMBED_INPUT}" NAME)
  file(WRITE "${EMBED_OUTPUT}"
    "// Generated from ${input_name} at build time; do not edit.\n"
    "#include \"${EMBED_HEADER}\"\n"
    "\n"
    "namespace {\n"
    "\n"
    "// ${byte_count} bytes and a terminating NUL.\n"
    "constexpr unsigned char embedded_bytes[] = {\n"
    "    ${bytes}0x00};\n"
    "\n"
    "}  // namespace\n"
    "\n"
    "std::string_view ${EMBED_FUNCTION}() {\n"
    "    return {reinterpret_cast<const char*>(embedded_bytes), sizeof embedded_bytes - 1};\n"
    "}\n")
  return()
endif()

set(ORVANE_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(orvane_embed_file target file function header)
  get_filename_component(input "${file}" ABSOLUTE)
  get_filename_component(stem "${input}" NAME_WE)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}/${stem}.cpp")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}"
      "-DEMBED_INPUT=${input}"
      "-DEMBED_OUTPUT=${output}"
      "-DEMBED_FUNCTION=${function}"
      "-DEMBED_HEADER=${header}"
      -P "${ORVANE_EMBED_SCRIPT}"
    DEPENDS "${input}" "${ORVANE_EMBED_SCRIPT}"
    COMMENT "Embedding ${file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${output}")
  # Each embedded file names its bytes alike: never batched with another.
  set_source_files_properties("${output}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
