# One set of headers for every test executable: tests/test_headers.h (gtest,
# GL and the standard headers the tests use), precompiled once per build, and
# tests/support/print_enums.h. ccache keeps the tests' objects compiled
# against the precompiled header: it keys them on the header's bytes, which
# are the same in every clone (cmake/ccache.cmake tells ccache to accept
# precompiled headers).
# - GCC: the header is precompiled for one target and reused by each test
#   (REUSE_FROM tt_test_pch); ccache caches that compile too, and a fresh
#   clone gets the same bytes back. Only flags that change these headers must
#   match (gtest's own definition comes with GTest::gtest); GCC warns about a
#   header it cannot use (-Winvalid-pch), which -DTT_WERROR=ON makes an error.
# - clang (the sanitizer build): clang writes the input's path, the working
#   folder and the output's folder into its precompiled header, so the header
#   (system headers only) is compiled from standard input in / and written to
#   standard output. The tests compile with the build's own flags, which
#   clang checks against the header's: a mismatch is an error, never a
#   silent miss.
find_package(GTest REQUIRED)
set(TT_TEST_HEADERS ${CMAKE_SOURCE_DIR}/tests/test_headers.h)
set(TT_TEST_PRINTERS ${CMAKE_SOURCE_DIR}/tests/support/print_enums.h)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_library(tt_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/precompiled.cpp)
  target_link_libraries(tt_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(tt_test_pch PRIVATE ${TT_TEST_HEADERS} ${TT_TEST_PRINTERS})
  if(TT_CCACHE_PCH_LAUNCHER)
    set_target_properties(tt_test_pch PROPERTIES CXX_COMPILER_LAUNCHER "${TT_CCACHE_PCH_LAUNCHER}")
  endif()
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(TT_TEST_PCH_FILE ${CMAKE_BINARY_DIR}/test_headers.pch)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  get_target_property(gtest_flags GTest::gtest INTERFACE_COMPILE_OPTIONS)
  get_target_property(gtest_definitions GTest::gtest INTERFACE_COMPILE_DEFINITIONS)
  foreach(d IN LISTS gtest_definitions)
    if(d)
      list(APPEND gtest_flags -D${d})
    endif()
  endforeach()
  list(FILTER gtest_flags EXCLUDE REGEX "-NOTFOUND$")
  add_custom_command(OUTPUT ${TT_TEST_PCH_FILE}
    COMMAND sh -c "cd / && exec \"$@\" < \"${TT_TEST_HEADERS}\" > \"${TT_TEST_PCH_FILE}.part\"" sh
            ${CMAKE_CXX_COMPILER} ${flags} ${CMAKE_CXX20_STANDARD_COMPILE_OPTION} ${gtest_flags}
            -Xclang -fno-pch-timestamp -Wno-pragma-once-outside-header -MD -MF ${TT_TEST_PCH_FILE}.d -MT ${TT_TEST_PCH_FILE}
            -x c++-header - -o -
    COMMAND ${CMAKE_COMMAND} -E rename ${TT_TEST_PCH_FILE}.part ${TT_TEST_PCH_FILE}
    DEPENDS ${TT_TEST_HEADERS}
    DEPFILE ${TT_TEST_PCH_FILE}.d
    COMMENT "Precompiling the tests' headers"
    VERBATIM)
  add_custom_target(tt_test_pch DEPENDS ${TT_TEST_PCH_FILE})
else()
  message(FATAL_ERROR "No precompiled test headers for ${CMAKE_CXX_COMPILER_ID}")
endif()

# Gives a test executable the shared headers. With GCC its objects go
# through ccache's preprocessor mode (in depend mode a fresh clone found none
# of them); with clang they must stay in depend mode, because the
# preprocessor would look for the header's source, standard input.
function(tt_test_headers target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM tt_test_pch)
    if(TT_CCACHE_PCH_LAUNCHER)
      set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${TT_CCACHE_PCH_LAUNCHER}")
    endif()
  else()
    target_compile_options(${target} PRIVATE -include-pch ${TT_TEST_PCH_FILE} -include ${TT_TEST_PRINTERS})
    add_dependencies(${target} tt_test_pch)
    get_target_property(sources ${target} SOURCES)
    set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${TT_TEST_PCH_FILE})
  endif()
endfunction()
