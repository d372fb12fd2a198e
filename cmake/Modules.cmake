# Standard and third-party headers that most files parse. Compiled once per target (once for all
# test programs), they take about half the time off a build; -DZH_PCH=OFF builds without them, to
# check that every file names what it includes.
set(zh_common_headers <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <vector> <fmt/format.h>)
function(zh_precompile name)
  if(ZH_PCH)
    target_precompile_headers(${name} PRIVATE ${zh_common_headers} ${ARGN})
  endif()
endfunction()

# A layer is one static library built from every .cpp below its folder, so a file added to an area
# is built without touching CMake; EXCLUDE names subfolders built apart (a loadable module).
function(zh_layer name folder)
  cmake_parse_arguments(L "" "" "DEPENDS;HEADERS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(apart ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}/${apart}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  zh_precompile(${name} ${L_HEADERS})
endfunction()

# One test program per folder under tests/ (mirroring the source tree), run by CTest.
function(zh_test_program name folder)
  cmake_parse_arguments(T "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Every test program is compiled with the same flags, so the first one's headers serve them all.
  if(ZH_PCH)
    get_property(first GLOBAL PROPERTY zh_test_pch)
    if(first)
      target_precompile_headers(${name} REUSE_FROM ${first})
    else()
      zh_precompile(${name} <gtest/gtest.h> <nlohmann/json.hpp>)
      set_property(GLOBAL PROPERTY zh_test_pch ${name})
    endif()
  endif()
  target_compile_definitions(${name} PRIVATE ZH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             ZH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
