# Project-wide compile settings: C++20, warnings as errors, optional sanitizers.
add_library(kc_options INTERFACE)
target_compile_features(kc_options INTERFACE cxx_std_20)
target_compile_options(kc_options INTERFACE -Wall -Wextra -Werror -Wpedantic -Wno-missing-field-initializers)
if(KC_SANITIZE)
  # float-cast-overflow is not part of "undefined": a float converted to an integer type that
  # cannot hold it is undefined behaviour all the same.
  target_compile_options(kc_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(kc_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
# GCC 12 reports `"text" + std::string` as an overlapping copy when it inlines deeply (-O3),
# a known false positive of that release's -Wrestrict; it would stop optimised builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kc_options INTERFACE -Wno-restrict)
endif()
add_library(kc::options ALIAS kc_options)
