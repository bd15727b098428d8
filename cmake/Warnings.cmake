# Project-wide compile settings: C++20, warnings as errors, optional sanitizers.
add_library(kc_options INTERFACE)
target_compile_features(kc_options INTERFACE cxx_std_20)
target_compile_options(kc_options INTERFACE -Wall -Wextra -Werror -Wpedantic -Wno-missing-field-initializers)
if(KC_SANITIZE)
  target_compile_options(kc_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kc_options INTERFACE -fsanitize=address,undefined)
endif()
add_library(kc::options ALIAS kc_options)
