# The vocabulary generator's fuzz target: its list readers, place rule and derivation over
# arbitrary word lists. Its sources are compiled again with coverage and the sanitizers.
get_target_property(datagen_fuzz_sources vindatagen SOURCES)
get_target_property(datagen_fuzz_dir vindatagen SOURCE_DIR)
list(TRANSFORM datagen_fuzz_sources PREPEND ${datagen_fuzz_dir}/)
add_executable(datagen_lists_fuzz ${CMAKE_CURRENT_LIST_DIR}/datagen_lists_fuzz.cc
  ${datagen_fuzz_sources} ${CMAKE_SOURCE_DIR}/common/text.cc)
target_include_directories(datagen_lists_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(datagen_lists_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(datagen_lists_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
