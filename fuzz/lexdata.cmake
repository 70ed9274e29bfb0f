# Fuzz targets of the data layer: the dictionary and combining-form loaders with lookups over
# what they loaded, the sorted-table search over arbitrary table files, word classes with
# compound decomposition, and the dictionary compiler over arbitrary lists. The sources are
# compiled again with the fuzzer's coverage and the sanitizers.
vin_fuzz_sources(lexdata_fuzz_sources vinlexdata vincompiler)
foreach(target dictionary table word compiler)
  add_executable(lexdata_${target}_fuzz ${CMAKE_CURRENT_LIST_DIR}/lexdata_${target}_fuzz.cc
    ${lexdata_fuzz_sources})
  target_include_directories(lexdata_${target}_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(lexdata_${target}_fuzz PRIVATE vincommon)
  target_compile_options(lexdata_${target}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(lexdata_${target}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
