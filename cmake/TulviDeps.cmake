# Every third-party dependency is found here, once, and offered as a tulvi::* target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# Test bundles are zips written on the spot (engine/testing).
find_package(libzip REQUIRED)
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

add_library(tulvi_deps_engine INTERFACE)
add_library(tulvi::deps_engine ALIAS tulvi_deps_engine)
target_link_libraries(tulvi_deps_engine INTERFACE
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf
  glm::glm nlohmann_json::nlohmann_json pugixml::pugixml CURL::libcurl SQLite::SQLite3
  spdlog::spdlog fmt::fmt PkgConfig::PHYSFS PkgConfig::VORBISFILE PNG::PNG JPEG::JPEG Threads::Threads)
target_compile_definitions(tulvi_deps_engine INTERFACE GLM_FORCE_XYZW_ONLY SPDLOG_FMT_EXTERNAL)

include(${CMAKE_CURRENT_LIST_DIR}/TulviJni.cmake)

if(TULVI_TESTS OR TULVI_BENCH)
  find_package(GTest REQUIRED)
endif()
if(TULVI_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Content tool: sound encoding and speech.
if(TULVI_CONTENT)
  pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
  pkg_check_modules(ESPEAKNG REQUIRED IMPORTED_TARGET espeak-ng)
endif()
