# The dictionary compiler: library vincompiler (also used by the translator's tests to build
# fixture dictionaries), the program vindict and its tests.
add_library(vincompiler STATIC
  ${CMAKE_CURRENT_LIST_DIR}/source_list.cc
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_compiler.cc
  ${CMAKE_CURRENT_LIST_DIR}/dictionary_dump.cc
  ${CMAKE_CURRENT_LIST_DIR}/fixture.cc)
target_link_libraries(vincompiler PUBLIC vinlexdata vincommon)
target_include_directories(vincompiler PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)

vin_program(vindict ${CMAKE_CURRENT_LIST_DIR}/vindict_main.cc)
target_link_libraries(vindict PRIVATE vincompiler)

foreach(unit dictionary_compiler)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cc)
    vin_test(${unit}_test ${CMAKE_CURRENT_LIST_DIR}/${unit}_test.cc LIBS vincompiler)
  endif()
endforeach()
