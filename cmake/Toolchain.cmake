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

if(SIMMERAK_SANITIZE_THREADS)
  if(SIMMERAK_SANITIZE)
    message(FATAL_ERROR "The thread sanitizer cannot be combined with the address sanitizer")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  # As with the other sanitizers, GCC 12's reports of uninitialised reads inside the standard
  # library's templates are off; so is -Wtsan, which flags the fence the library's shared
  # pointers hold for counts that are not atomic (never the case here).
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>
                      $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
endif()

if(SIMMERAK_FUZZ)
  # Every library is instrumented; only the fuzz programs link libFuzzer's main.
  # Without the function-type check: clang 14 copies its prologue (a signature and the type's
  # address relative to the function) into the resume and destroy parts of a coroutine, and for a
  # coroutine in a template, whose parts each get a section of their own, that relative address
  # spans two sections and cannot be assembled ("Cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer -Wno-error)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()
