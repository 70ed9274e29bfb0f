# Fuzz targets of the front end and the interpreter: vincmd's batch line parser, its file-name
# patterns, the reading of vindrer3's parameters into settings and batch lines, and the lines
# typed at its prompt.
foreach(target frontend_batch_line_fuzz frontend_name_match_fuzz frontend_options_fuzz
        frontend_typed_line_fuzz)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cc)
  target_link_libraries(${target} PRIVATE vinfrontend vininterpreter)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
