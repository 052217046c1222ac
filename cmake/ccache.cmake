# Compiles through ccache when it is installed and no launcher was chosen:
# a fresh clone or the other preset then compiles only what changed.
# Paths under the source tree are hashed relative to it and the build folder
# is left out of the hash (the sanitizer build's debug information would
# otherwise tie every object to the clone it was built in), so a clone in
# another folder hits the same cache. The tests' precompiled header needs
# ccache's pch sloppiness: the header's own compile is cached, and objects
# compiled against it are keyed on its bytes; the include-file time
# sloppiness lets ccache cache objects that use it although it was written
# moments before.
# Depend mode: on a miss ccache takes the included files from the compiler's
# own dependency file instead of running the preprocessor first, which a
# fresh cache would otherwise do for every file (the release build's files
# took 18 processor seconds to preprocess, about 8% of their compile). GCC's
# objects compiled against the precompiled header keep the preprocessor
# (TT_CCACHE_PCH_LAUNCHER): in depend mode a fresh clone found none of them.
# Without ccache, with -DTT_USE_CCACHE=OFF (a distribution's package build),
# or with a cache folder this user cannot write (ccache then fails every
# compile), the compiler runs directly.
option(TT_USE_CCACHE "Compile through ccache when it is installed and its cache folder is writable" ON)
get_filename_component(TT_CCACHE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
if(TT_USE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TT_CCACHE ccache)
  find_program(TT_ENV env)
  if(TT_CCACHE AND TT_ENV)
    # One small compile through ccache tells whether it works here.
    set(tt_probe ${CMAKE_BINARY_DIR}/CMakeFiles/ccache_probe)
    file(WRITE ${tt_probe}.c "int tt_ccache_probe(void) { return 0; }\n")
    execute_process(COMMAND ${TT_CCACHE} ${CMAKE_C_COMPILER} -c ${tt_probe}.c -o ${tt_probe}.o
      RESULT_VARIABLE tt_ccache_rc OUTPUT_QUIET ERROR_VARIABLE tt_ccache_err)
    if(NOT tt_ccache_rc EQUAL 0)
      message(STATUS "ccache does not work here, compiling without it: ${tt_ccache_err}")
    else()
      set(TT_CCACHE_SETTINGS CCACHE_BASEDIR=${TT_CCACHE_ROOT} CCACHE_NOHASHDIR=1
          CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
      set(TT_CCACHE_PCH_LAUNCHER ${TT_ENV} ${TT_CCACHE_SETTINGS} ${TT_CCACHE})
      set(CMAKE_CXX_COMPILER_LAUNCHER ${TT_ENV} CCACHE_DEPEND=1 ${TT_CCACHE_SETTINGS} ${TT_CCACHE})
      set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
  endif()
endif()
