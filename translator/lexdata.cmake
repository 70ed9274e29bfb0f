# The translator's data layer: word shapes, the indexed dictionaries, combining forms and
# compound decomposition, hyphenation rules and the sorted text tables.
add_library(vinlexdata STATIC
  ${CMAKE_CURRENT_LIST_DIR}/word_shape.cc
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_format.cc
  ${CMAKE_CURRENT_LIST_DIR}/dictionary.cc
  ${CMAKE_CURRENT_LIST_DIR}/combining_forms.cc
  ${CMAKE_CURRENT_LIST_DIR}/hyphenation.cc
  ${CMAKE_CURRENT_LIST_DIR}/decomposition.cc
  ${CMAKE_CURRENT_LIST_DIR}/sorted_table.cc)
target_link_libraries(vinlexdata PUBLIC vincommon)
target_include_directories(vinlexdata PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)

# The unit tests build their fixture files with the dictionary compiler (tools/).
set(VIN_LEXDATA_TESTS word_shape dictionary combining_forms decomposition hyphenation sorted_table)
foreach(unit ${VIN_LEXDATA_TESTS})
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cc)
    vin_test(${unit}_test ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cc LIBS vinlexdata vincompiler)
  endif()
endforeach()
