# The line formatter's fuzz targets: formatParse over arbitrary bytes, and the parameters and
# console dialogue through the whole program. The formatter's sources are compiled again with
# the fuzzer's coverage and the sanitizers, so the search sees inside them.
get_target_property(brakit_fuzz_sources vinformatter SOURCES)
get_target_property(brakit_fuzz_dir vinformatter SOURCE_DIR)
list(TRANSFORM brakit_fuzz_sources PREPEND ${brakit_fuzz_dir}/)
foreach(target brakit_format_fuzz brakit_options_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cc ${brakit_fuzz_sources})
  target_link_libraries(${target} PRIVATE vincommon)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
