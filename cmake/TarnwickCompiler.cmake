# Compiler settings shared by every target of the project.

# The compositor and the tracker are bit-exact by design: no contraction of a*b+c into one
# rounding, and no fast-math anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math)
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
if(TW_WERROR)
  add_compile_options(-Werror)
endif()

# Shared libraries export only their named entries.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(TW_SANITIZE_ADDRESS AND TW_SANITIZE_THREAD)
  message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot be combined")
endif()
if(TW_SANITIZE_ADDRESS)
  # No vptr check: it needs the type information of every polymorphic class across library
  # boundaries, and xmlweave exports only its nine members.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TW_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(TW_BUILD_FUZZ)
  # Coverage for the fuzzers in every library they reach.
  add_compile_options(-fsanitize=fuzzer-no-link)
  # The coverage hooks are libFuzzer's: a fuzzer links all of it (tw_add_fuzzer), every other
  # program its runtime without a main, and shared libraries leave them to the program.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.fuzzer_no_main-x86_64.a
                  OUTPUT_VARIABLE TW_FUZZER_NO_MAIN OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${TW_FUZZER_NO_MAIN}")
    message(FATAL_ERROR "libFuzzer's runtime not found beside ${CMAKE_CXX_COMPILER}")
  endif()
  set(is_program "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
  link_libraries("$<$<AND:${is_program},$<NOT:$<BOOL:$<TARGET_PROPERTY:TW_FUZZER>>>>:${TW_FUZZER_NO_MAIN}>")
endif()
