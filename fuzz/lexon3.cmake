# The word translator's fuzz targets: its command line, and the whole token loop (reader,
# classification, lookup and decomposition, chains, rows and blocks) over arbitrary formatted
# parses against compiled fixture dictionaries. The translator, its data layer and the compiler
# that makes the fixtures are compiled again with the fuzzer's coverage and the sanitizers.
vin_fuzz_sources(lexon3_fuzz_sources vintranslator vinlexdata vincompiler)
get_target_property(lexon3_translator_dir vintranslator SOURCE_DIR)
add_executable(lexon3_translate_fuzz ${CMAKE_CURRENT_LIST_DIR}/lexon3_translate_fuzz.cc
  ${lexon3_translator_dir}/lexon3_fixture.cc ${lexon3_fuzz_sources})
target_include_directories(lexon3_translate_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lexon3_translate_fuzz PRIVATE vincommon vintestsupport)
target_compile_options(lexon3_translate_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(lexon3_translate_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)

# The command line needs only the translator's own steps.
add_executable(lexon3_options_fuzz ${CMAKE_CURRENT_LIST_DIR}/lexon3_options_fuzz.cc
  ${lexon3_translator_dir}/command_line.cc ${lexon3_translator_dir}/translator_state.cc)
target_include_directories(lexon3_options_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lexon3_options_fuzz PRIVATE vincommon)
target_compile_options(lexon3_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(lexon3_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)

# The place-annotation lookup with derived renderings, over the same fixture.
add_executable(lexon3_place_fuzz ${CMAKE_CURRENT_LIST_DIR}/lexon3_place_fuzz.cc
  ${lexon3_translator_dir}/lexon3_fixture.cc ${lexon3_fuzz_sources})
target_include_directories(lexon3_place_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(lexon3_place_fuzz PRIVATE vincommon vintestsupport)
target_compile_options(lexon3_place_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
target_link_options(lexon3_place_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
