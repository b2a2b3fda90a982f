# With ZELBRAN_BUILD_FUZZ, everything in the build directory (the library above all) is compiled by clang
# with libFuzzer's coverage and with address and undefined-behaviour sanitizers; fuzz/ links each target
# with the fuzzer's own main. A build directory made with another compiler cannot be switched: start a
# fresh one with -DCMAKE_CXX_COMPILER=clang++.
if(ZELBRAN_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZELBRAN_BUILD_FUZZ needs clang (libFuzzer); configure a fresh build directory with "
                        "-DCMAKE_CXX_COMPILER=clang++ (found ${CMAKE_CXX_COMPILER_ID})")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  # fuzzer-no-link also at link time, so that any other program of the build (the tests) links too.
  add_link_options(-fsanitize=fuzzer-no-link,address,undefined)
endif()
