# Warnings, sanitizers and the helpers that turn a folder into a library or a test program.

function(tulvi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(TULVI_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TULVI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TULVI_FUZZ)
  # Coverage for the fuzzers everywhere; the fuzz targets themselves add -fsanitize=fuzzer. clang 14 cannot
  # assemble coroutines with coverage and the function-type check together, so that one check is off.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# tulvi_precompiled_headers(TARGET): the third-party and standard headers nearly every source of a library
# reads, parsed once per target instead of once per file, which halves a library file's compile time.
# Sources still include what they use; these only come in earlier. Test programs are left out: their time
# goes into code generation, and there the precompiled header set off gcc's false array-bounds warnings.
option(TULVI_PCH "Precompile the common headers of each library" ON)
# fmt only where the build optimizes: in an unoptimized build its header switches gcc's optimizer on and off
# again with pragmas, and out of a precompiled header the switch-off is lost (__OPTIMIZE__ stays defined,
# so the intrinsic headers read later take their optimized forms and fail to compile).
set(TULVI_PCH_HEADERS <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string>
  <string_view> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  list(APPEND TULVI_PCH_HEADERS <fmt/format.h>)
endif()
function(tulvi_precompiled_headers target)
  if(TULVI_PCH AND TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${TULVI_PCH_HEADERS})
  endif()
endfunction()

# tulvi_folder_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
# Sources are globbed so that adding a file never needs an edit here.
function(tulvi_folder_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  tulvi_warnings(${name})
endfunction()

# tulvi_test_program(NAME DIR [DEPS ...] [EXCLUDE REGEX]): a GoogleTest program of every .cpp under DIR
# (but those matching REGEX), registered with CTest.
function(tulvi_test_program name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gmock GTest::gtest_main)
  tulvi_warnings(${name})
  # Test code is compiled for debugging rather than speed (the libraries it links keep their -O2): in an
  # optimised build -Og cuts a test file's compile time by two fifths, and test files are most of the
  # build; full debug info stays for stepping through a failing test.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
  # The tests' environment (dummy SDL drivers, the build folder) comes from the test presets.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
