# The parser's fuzz target: the whole parser (splitter, token stage, grammar, node table) over
# arbitrary bytes. Its sources are compiled again with the fuzzer's coverage and the sanitizers.
get_target_property(parser_fuzz_sources vinparser SOURCES)
get_target_property(parser_fuzz_dir vinparser SOURCE_DIR)
get_target_property(parser_fuzz_bin vinparser BINARY_DIR)
set(parser_fuzz_files "")
foreach(source ${parser_fuzz_sources})
  if(source MATCHES "\\.cc$")
    list(APPEND parser_fuzz_files ${parser_fuzz_dir}/${source})
  endif()
endforeach()
add_executable(parser_fuzz ${CMAKE_CURRENT_LIST_DIR}/parser_fuzz.cc ${parser_fuzz_files})
# The structure-word table is generated with the library.
add_dependencies(parser_fuzz vinparser)
target_include_directories(parser_fuzz PRIVATE ${CMAKE_SOURCE_DIR} ${parser_fuzz_bin})
target_compile_options(parser_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_compile_definitions(parser_fuzz PRIVATE VIN_PARSER_CHECK_MEMO)
target_link_options(parser_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_libraries(parser_fuzz PRIVATE vincommon)

# The parser's command line.
add_executable(parser_options_fuzz ${CMAKE_CURRENT_LIST_DIR}/parser_options_fuzz.cc
  ${CMAKE_SOURCE_DIR}/parser/command_line.cc)
target_include_directories(parser_options_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(parser_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(parser_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
