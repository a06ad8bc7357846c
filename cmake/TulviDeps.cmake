# Every third-party dependency is found here, once, and offered as a tulvi::* target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_mixer QUIET)
if(NOT SDL2_mixer_FOUND AND CMAKE_CROSSCOMPILING)
  # Debian's arm64 development package of SDL_mixer does not install beside the host's: a cross build links
  # the arm64 library with the host's header (the same for every processor, beside SDL's).
  find_library(TULVI_SDL2_MIXER_LIBRARY NAMES SDL2_mixer-2.0 libSDL2_mixer-2.0.so.0 REQUIRED)
  add_library(SDL2_mixer::SDL2_mixer UNKNOWN IMPORTED)
  set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES IMPORTED_LOCATION ${TULVI_SDL2_MIXER_LIBRARY}
    INTERFACE_LINK_LIBRARIES SDL2::SDL2)
elseif(NOT SDL2_mixer_FOUND)
  find_package(SDL2_mixer REQUIRED)
endif()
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
if(CMAKE_CROSSCOMPILING)
  pkg_check_modules(PHYSFS IMPORTED_TARGET physfs)
endif()
if(CMAKE_CROSSCOMPILING AND NOT PHYSFS_FOUND)
  # The same for PhysicsFS: the arm64 library with the host's header.
  find_library(TULVI_PHYSFS_LIBRARY NAMES physfs libphysfs.so.1 REQUIRED)
  add_library(PkgConfig::PHYSFS UNKNOWN IMPORTED)
  set_target_properties(PkgConfig::PHYSFS PROPERTIES IMPORTED_LOCATION ${TULVI_PHYSFS_LIBRARY})
else()
  pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
endif()
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

add_library(tulvi_deps_engine INTERFACE)
add_library(tulvi::deps_engine ALIAS tulvi_deps_engine)
target_link_libraries(tulvi_deps_engine INTERFACE
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf
  glm::glm nlohmann_json::nlohmann_json pugixml::pugixml CURL::libcurl SQLite::SQLite3
  spdlog::spdlog fmt::fmt PkgConfig::PHYSFS PkgConfig::VORBISFILE PNG::PNG JPEG::JPEG Threads::Threads)
target_compile_definitions(tulvi_deps_engine INTERFACE GLM_FORCE_XYZW_ONLY SPDLOG_FMT_EXTERNAL)

if(NOT TULVI_ENGINE_ONLY)
  include(${CMAKE_CURRENT_LIST_DIR}/TulviJni.cmake)
endif()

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
