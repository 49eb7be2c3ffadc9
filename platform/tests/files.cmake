# Tests of the file, lock, printer and error services; included from the
# platform's CMakeLists.txt.
add_executable(grx_files_tests
  ${CMAKE_CURRENT_LIST_DIR}/error_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenting_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rename_journal_test.cpp
)
target_link_libraries(grx_files_tests PRIVATE grx_platform GTest::gtest_main)
grx_gtest_tests(grx_files_tests)
