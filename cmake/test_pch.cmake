# One precompiled header for every test executable (gtest, GL and the
# standard headers the tests use), built once and reused by each of them
# (target_precompile_headers(<test> REUSE_FROM tt_test_pch)). Only flags that
# change these headers must match where it is used (gtest's own definition
# comes with GTest::gtest); GCC warns about a header it cannot use
# (-Winvalid-pch), which -DTT_WERROR=ON turns into an error.
find_package(GTest REQUIRED)
add_library(tt_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/precompiled.cpp)
target_link_libraries(tt_test_pch PRIVATE GTest::gtest)
target_precompile_headers(tt_test_pch PRIVATE
  <gtest/gtest.h> <GL/gl.h>
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <set> <sstream> <string> <vector>
  ${CMAKE_SOURCE_DIR}/tests/support/print_enums.h)
