# Read by cpack for each generator (through the build's generated
# shlibdeps.cmake, which names the executable tt_exe and a scratch folder
# tt_dir): sets the binary package's Depends from the shared libraries the game
# executable links, with dpkg-shlibdeps as Debian's own packaging does,
# and on the data package of the same version.
if(CPACK_GENERATOR STREQUAL "DEB")
  # dpkg-shlibdeps looks for the package's debian/control from where it runs.
  file(MAKE_DIRECTORY "${tt_dir}/debian")
  file(WRITE "${tt_dir}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O "${tt_exe}"
    WORKING_DIRECTORY "${tt_dir}"
    OUTPUT_VARIABLE tt_out ERROR_VARIABLE tt_err RESULT_VARIABLE tt_rc
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT tt_rc EQUAL 0 OR NOT tt_out MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${tt_exe}: ${tt_err}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" tt_libs "${tt_out}")
  set(CPACK_DEBIAN_BINARY_PACKAGE_DEPENDS "${tt_libs}, tunnelthump-data (= ${tt_version})")
endif()
