# The tree-rule analyser's fuzz target: a node table and a rule file of arbitrary bytes through
# the node-table reader, the three passes, their dumps and the bracket writer. The analyser's
# sources are compiled again with the fuzzer's coverage and the sanitizers.
get_target_property(treeform_fuzz_sources treerules SOURCES)
get_target_property(treeform_fuzz_dir treerules SOURCE_DIR)
list(TRANSFORM treeform_fuzz_sources PREPEND ${treeform_fuzz_dir}/)
add_executable(treeform_run_fuzz ${CMAKE_CURRENT_LIST_DIR}/treeform_run_fuzz.cc
  ${treeform_fuzz_sources})
target_link_libraries(treeform_run_fuzz PRIVATE vincommon)
target_compile_options(treeform_run_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(treeform_run_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
