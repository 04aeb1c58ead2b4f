# Helpers for declaring the project's folders, tests, benchmarks and fuzz targets.

# add_subdirectory for each listed folder (under PREFIX) that has a CMakeLists.txt.
function(tw_add_present_subdirectories prefix)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${prefix}${dir}/CMakeLists.txt")
      add_subdirectory("${CMAKE_SOURCE_DIR}/${prefix}${dir}" "${CMAKE_BINARY_DIR}/${prefix}${dir}")
    endif()
  endforeach()
endfunction()

# tw_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [TEST_PREFIX prefix.])
# One GoogleTest binary, its cases registered one by one with CTest (their names after the prefix,
# for binaries built twice from the same sources). Tests find fixtures
# through TW_TEST_DATA (tests/data) and TW_SHARED_TESTDATA (outside files). Under AddressSanitizer
# the leak checker passes over the outside libraries' leaks listed in tests/lsan.supp, and under
# ThreadSanitizer the checker passes over the races it sees inside uninstrumented outside
# libraries (tests/tsan.supp). OWN_MAIN: the sources bring their own main().
function(tw_add_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TEST_PREFIX" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_definitions(${name} PRIVATE
    TW_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    TW_SHARED_TESTDATA="${TW_SHARED_DIR}/testdata")
  if(TW_SANITIZE_ADDRESS)
    set(sanitizer_environment ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
  endif()
  if(TW_SANITIZE_THREAD)
    set(sanitizer_environment ENVIRONMENT "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp")
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${ARG_TEST_PREFIX}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 900 ${sanitizer_environment})
  # CTest runs each case in a process of its own; scripts/test-whole.sh also runs every binary
  # whole, its cases shuffled, so that a case depending on what another left behind fails.
  set_property(GLOBAL APPEND PROPERTY TW_TEST_BINARIES "${CMAKE_CURRENT_BINARY_DIR} $<TARGET_FILE:${name}>")
endfunction()

# tw_add_benchmark(NAME SOURCES ... LIBS ...): a Google Benchmark program, not run by CTest.
function(tw_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# tw_add_fuzzer(NAME SOURCES ... LIBS ...): a libFuzzer target (configure with CXX=clang++).
function(tw_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES TW_FUZZER ON)
endfunction()
