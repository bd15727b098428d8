# Every third-party library of the design, found as installed Debian packages
# (tools/install-deps installs them). Each becomes an imported target named kc::<name>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3.10 REQUIRED CONFIG)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Recast/Detour ships no package configuration; find its headers and libraries directly.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(kc_recast INTERFACE)
target_include_directories(kc_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(kc_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
add_library(kc::recast ALIAS kc_recast)

add_library(kc::sdl2 ALIAS PkgConfig::SDL2)
add_library(kc::sdl2_mixer ALIAS PkgConfig::SDL2_MIXER)
add_library(kc::epoxy ALIAS PkgConfig::EPOXY)
# Debian's static ImGui holds its FreeType font builder, so FreeType follows ImGui on every link
# line: the optimised build links with --as-needed, which drops a library placed before its user.
add_library(kc_imgui INTERFACE)
target_link_libraries(kc_imgui INTERFACE PkgConfig::IMGUI PkgConfig::FREETYPE)
add_library(kc::imgui ALIAS kc_imgui)
add_library(kc::bullet ALIAS PkgConfig::BULLET)
add_library(kc::sqlite3 ALIAS PkgConfig::SQLITE3)
add_library(kc::curl ALIAS PkgConfig::CURL)
add_library(kc::png ALIAS PkgConfig::PNG)
add_library(kc::stb ALIAS PkgConfig::STB)

if(KC_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KC_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
