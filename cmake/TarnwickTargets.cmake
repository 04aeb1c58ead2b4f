# Helpers for declaring the project's folders, tests, benchmarks and fuzz targets.

# add_subdirectory for each listed folder (under PREFIX) that has a CMakeLists.txt.
function(tw_add_present_subdirectories prefix)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${prefix}${dir}/CMakeLists.txt")
      add_subdirectory("${CMAKE_SOURCE_DIR}/${prefix}${dir}" "${CMAKE_BINARY_DIR}/${prefix}${dir}")
    endif()
  endforeach()
endfunction()

# tw_library_headers(TARGET [FOLDER folder] [HEADERS h...]): what a library shows of its folder (by
# default the folder of the calling CMakeLists.txt). Its users see its headers (those named, or
# all) but those in an internal/ folder; the library itself sees its whole folder, and of the rest of the repository only the
# headers of the libraries it links. Includes keep their root-relative spelling ("core/path.h"):
# each view is a folder in the build tree whose links carry the same relative names.
function(tw_library_headers target)
  cmake_parse_arguments(ARG "" "FOLDER" "HEADERS" ${ARGN})
  if(ARG_FOLDER)
    set(folder "${ARG_FOLDER}")
  else()
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(source "${CMAKE_SOURCE_DIR}/${folder}")
  set(public_root "${CMAKE_BINARY_DIR}/include/public/${target}")
  set(own_root "${CMAKE_BINARY_DIR}/include/own/${target}")

  if(ARG_HEADERS)
    set(headers ${ARG_HEADERS})
  else()
    file(GLOB_RECURSE headers RELATIVE "${source}" CONFIGURE_DEPENDS "${source}/*.h")
  endif()
  list(FILTER headers EXCLUDE REGEX "(^|/)internal/")
  file(REMOVE_RECURSE "${public_root}")
  foreach(header IN LISTS headers)
    get_filename_component(dir "${public_root}/${folder}/${header}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${source}/${header}" "${public_root}/${folder}/${header}" SYMBOLIC)
  endforeach()

  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${public_root}")
    return()
  endif()
  get_filename_component(own_parent "${own_root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${own_parent}")
  file(CREATE_LINK "${source}" "${own_root}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${public_root}" PRIVATE "${own_root}")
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
