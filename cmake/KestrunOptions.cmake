# One place for the language level, warnings and sanitizers; every target of
# the project links kestrun_options.
add_library(kestrun_options INTERFACE)
target_compile_features(kestrun_options INTERFACE cxx_std_23)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(kestrun_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Werror)
target_compile_definitions(kestrun_options INTERFACE
  QT_NO_CONTEXTLESS_CONNECT QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)

if(KESTRUN_SANITIZE)
  target_compile_options(kestrun_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(kestrun_options INTERFACE -fsanitize=address,undefined)
endif()

if(KESTRUN_SANITIZE_THREADS)
  target_compile_options(kestrun_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(kestrun_options INTERFACE -fsanitize=thread)
endif()

# GCC 12 reports false -Wrestrict errors inside std::string when optimising
# (GCC bug 105329); later versions do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kestrun_options INTERFACE -Wno-restrict)
endif()

# The fuzz build: clang with libFuzzer's coverage and the sanitizers. clang
# 16 needs the concepts level stated for libstdc++ 12's <expected>; the
# warnings stay on but are not errors under a second compiler.
if(KESTRUN_FUZZ)
  target_compile_options(kestrun_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
    -D__cpp_concepts=202002L -Wno-macro-redefined -Wno-error)
  target_link_options(kestrun_options INTERFACE -fsanitize=address,undefined)
endif()
