# Compiler, linker and cache settings shared by every target.
find_program(SIMMERAK_CCACHE ccache)
if(SIMMERAK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${SIMMERAK_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${SIMMERAK_CCACHE})
endif()

find_program(SIMMERAK_MOLD mold)
if(SIMMERAK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 at -O3 reports overlapping, oversized or out-of-bounds copies inside std::string's own code
# (known false alarms of that release); our code does not depend on them.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> $<$<CXX_COMPILER_ID:GNU>:-Wno-stringop-overflow>
                    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds>)

if(SIMMERAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  # A position-independent program carries a dynamic relocation for each of the sanitizers'
  # millions of pointers to check data: a quarter of each program's size, and half of the time
  # every test process spends starting. Sanitized programs are never shipped, so they are linked
  # at a fixed address.
  add_link_options(-no-pie)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  # GCC 12 reports uninitialised reads inside the standard library's own templates when the
  # sanitizers are on; the release build keeps the warning.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
endif()

if(SIMMERAK_FUZZ)
  # Every library is instrumented; only the fuzz programs link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -Wno-error)
  add_link_options(-fsanitize=address,undefined)
endif()
