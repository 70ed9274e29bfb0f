# The tree-rule analyser's fuzz targets: a node table and a rule file of arbitrary bytes through
# the node-table reader, the three passes, their dumps and the bracket writer; and any command
# line, scanned and then run with the names it gives. The analyser's sources are compiled again
# with the fuzzer's coverage and the sanitizers.
get_target_property(treeform_fuzz_sources treerules SOURCES)
get_target_property(treeform_fuzz_dir treerules SOURCE_DIR)
list(TRANSFORM treeform_fuzz_sources PREPEND ${treeform_fuzz_dir}/)
foreach(target treeform_run_fuzz treeform_options_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cc ${treeform_fuzz_sources})
  target_link_libraries(${target} PRIVATE vincommon)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
