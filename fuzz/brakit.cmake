# The line formatter's fuzz target: formatParse over arbitrary bytes. The formatter's sources
# are compiled again with the fuzzer's coverage and the sanitizers, so the search sees inside them.
get_target_property(brakit_fuzz_sources vinformatter SOURCES)
get_target_property(brakit_fuzz_dir vinformatter SOURCE_DIR)
list(TRANSFORM brakit_fuzz_sources PREPEND ${brakit_fuzz_dir}/)
add_executable(brakit_format_fuzz ${CMAKE_CURRENT_LIST_DIR}/brakit_format_fuzz.cc
  ${brakit_fuzz_sources})
target_link_libraries(brakit_format_fuzz PRIVATE vincommon)
target_compile_options(brakit_format_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(brakit_format_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
