# One set of headers for every test executable (tests/test_headers.h: gtest,
# GL and the standard headers the tests use). With GCC they are precompiled
# once per build and reused by each test (REUSE_FROM tt_test_pch); with ccache
# the precompiled header's own compile is cached too. GCC writes a different
# header on every real compile, but a fresh clone gets the cached bytes back,
# so the tests' objects compiled against it still hit the cache
# (cmake/ccache.cmake tells ccache to accept precompiled headers).
# With clang (the sanitizer build) they are only force-included: clang's
# precompiled header records the clone's absolute paths, and CMake passes it
# behind -Xclang where ccache cannot make the path relative, so a fresh clone
# would compile every test again. Clang parses them faster than GCC anyway.
# Only flags that change these headers must match where the precompiled one
# is used (gtest's own definition comes with GTest::gtest); GCC warns about a
# header it cannot use (-Winvalid-pch), which -DTT_WERROR=ON turns into an
# error.
find_package(GTest REQUIRED)
set(TT_TEST_HEADERS ${CMAKE_SOURCE_DIR}/tests/test_headers.h)
set(TT_TEST_PCH ON)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(TT_TEST_PCH OFF)
endif()
if(TT_TEST_PCH)
  add_library(tt_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/precompiled.cpp)
  target_link_libraries(tt_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(tt_test_pch PRIVATE ${TT_TEST_HEADERS})
  if(TT_CCACHE_PCH_LAUNCHER)
    set_target_properties(tt_test_pch PROPERTIES CXX_COMPILER_LAUNCHER "${TT_CCACHE_PCH_LAUNCHER}")
  endif()
endif()

# Gives a test executable the shared headers, precompiled or included.
function(tt_test_headers target)
  if(TT_TEST_PCH)
    target_precompile_headers(${target} REUSE_FROM tt_test_pch)
    if(TT_CCACHE_PCH_LAUNCHER)
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${TT_CCACHE_PCH_LAUNCHER}")
    endif()
  else()
    target_compile_options(${target} PRIVATE -include ${TT_TEST_HEADERS})
  endif()
endfunction()
