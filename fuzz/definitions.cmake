# Fuzz target of the dictionary at hand: arbitrary definition files through the reader and the
# lookups a learner makes over what it read (entries, place structures with a place marked,
# unlisted compounds split), and arbitrary word lists through the compiler.
vin_fuzz_sources(definitions_fuzz_sources vinlexdata vincompiler)
add_executable(lexdata_definitions_fuzz ${CMAKE_CURRENT_LIST_DIR}/lexdata_definitions_fuzz.cc
  ${definitions_fuzz_sources} ${CMAKE_SOURCE_DIR}/gloss/define_command.cc)
target_include_directories(lexdata_definitions_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lexdata_definitions_fuzz PRIVATE vincommon)
target_compile_options(lexdata_definitions_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(lexdata_definitions_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
