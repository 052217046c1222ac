# One set of headers for every test executable (tests/test_headers.h: gtest,
# GL and the standard headers the tests use). Without ccache they are
# precompiled once and reused by each test (REUSE_FROM tt_test_pch). With
# ccache they are only force-included: GCC writes a different precompiled
# header on every build, so ccache could never reuse an object compiled
# against one, and a fresh clone would compile every test again.
# Only flags that change these headers must match where the precompiled one
# is used (gtest's own definition comes with GTest::gtest); GCC warns about a
# header it cannot use (-Winvalid-pch), which -DTT_WERROR=ON turns into an
# error.
find_package(GTest REQUIRED)
set(TT_TEST_HEADERS ${CMAKE_SOURCE_DIR}/tests/test_headers.h)
if(NOT TT_CCACHE_IN_USE)
  add_library(tt_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/precompiled.cpp)
  target_link_libraries(tt_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(tt_test_pch PRIVATE ${TT_TEST_HEADERS})
endif()

# Gives a test executable the shared headers, precompiled or included.
function(tt_test_headers target)
  if(TT_CCACHE_IN_USE)
    target_compile_options(${target} PRIVATE -include ${TT_TEST_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM tt_test_pch)
  endif()
endfunction()
