# Compiler settings shared by every target of the project.

# The compositor and the tracker are bit-exact by design: no contraction of a*b+c into one
# rounding, and no fast-math anywhere.
add_compile_options(-ffp-contract=off -fno-fast-math)
add_compile_options(-Wall -Wextra -Wpedantic)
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
endif()
