# Fuzz targets of vingloss: its command line, the server's request and form readers, the reader of
# lexon3's word records, the joiner of --lines' node tables, the reader that builds the analysis
# from the pipeline's outputs (with the HTML writer over what it builds), and the page's escaping
# of the user's bytes, and the text output's writer over brakit's and lexon3's outputs.
set(VIN_GLOSS_DIR ${CMAKE_SOURCE_DIR}/gloss)
vin_fuzz_sources(gloss_lexdata_sources vinlexdata)
add_executable(gloss_request_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_request_fuzz.cc
  ${VIN_GLOSS_DIR}/request_reader.cc)
add_executable(gloss_analysis_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_analysis_fuzz.cc
  ${VIN_GLOSS_DIR}/analysis.cc ${VIN_GLOSS_DIR}/analysis_stream.cc
  ${VIN_GLOSS_DIR}/analysis_structure.cc ${VIN_GLOSS_DIR}/node_store.cc
  ${VIN_GLOSS_DIR}/analysis_words.cc ${VIN_GLOSS_DIR}/analysis_messages.cc
  ${VIN_GLOSS_DIR}/word_records.cc ${VIN_GLOSS_DIR}/unparsed_sentences.cc
  ${VIN_GLOSS_DIR}/parse_message.cc
  ${VIN_GLOSS_DIR}/html_output.cc ${VIN_GLOSS_DIR}/sentence_notes.cc
  ${VIN_GLOSS_DIR}/json_output.cc
  ${VIN_GLOSS_DIR}/define_command.cc ${gloss_lexdata_sources})
# The page's titles come from the dictionary at hand, which the data layer reads.
target_link_libraries(gloss_analysis_fuzz PRIVATE vincommon)
add_executable(gloss_records_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_records_fuzz.cc
  ${VIN_GLOSS_DIR}/word_records.cc ${CMAKE_SOURCE_DIR}/common/text.cc)
add_executable(gloss_http_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_http_fuzz.cc
  ${VIN_GLOSS_DIR}/http_reader.cc)
add_executable(gloss_options_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_options_fuzz.cc
  ${VIN_GLOSS_DIR}/gloss_options.cc)
add_executable(gloss_lines_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_lines_fuzz.cc
  ${VIN_GLOSS_DIR}/line_tables.cc ${CMAKE_SOURCE_DIR}/common/text.cc)
add_executable(gloss_html_escape_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_html_escape_fuzz.cc
  ${VIN_GLOSS_DIR}/html_output.cc ${VIN_GLOSS_DIR}/analysis.cc
  ${VIN_GLOSS_DIR}/analysis_stream.cc ${VIN_GLOSS_DIR}/node_store.cc
  ${VIN_GLOSS_DIR}/analysis_structure.cc ${VIN_GLOSS_DIR}/analysis_words.cc
  ${VIN_GLOSS_DIR}/analysis_messages.cc ${VIN_GLOSS_DIR}/word_records.cc
  ${VIN_GLOSS_DIR}/parse_message.cc ${VIN_GLOSS_DIR}/define_command.cc ${gloss_lexdata_sources})
target_link_libraries(gloss_html_escape_fuzz PRIVATE vincommon)
vin_fuzz_sources(gloss_core_sources vinglosscore)
add_executable(gloss_text_output_fuzz ${CMAKE_CURRENT_LIST_DIR}/gloss_text_output_fuzz.cc
  ${gloss_core_sources} ${gloss_lexdata_sources})
target_link_libraries(gloss_text_output_fuzz PRIVATE vincommon)
foreach(target gloss_text_output_fuzz gloss_request_fuzz gloss_http_fuzz gloss_analysis_fuzz gloss_records_fuzz gloss_options_fuzz
    gloss_html_escape_fuzz gloss_lines_fuzz)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
