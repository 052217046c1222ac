# Compiles through ccache when it is installed and no launcher was chosen:
# a fresh clone or the other preset then compiles only what changed.
# Paths under the source tree are hashed relative to it and the build folder
# is left out of the hash (the sanitizer build's debug information would
# otherwise tie every object to the clone it was built in), so a clone in
# another folder hits the same cache.
get_filename_component(TT_CCACHE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(TT_CCACHE_IN_USE OFF)
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TT_CCACHE ccache)
  find_program(TT_ENV env)
  if(TT_CCACHE AND TT_ENV)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${TT_ENV} CCACHE_BASEDIR=${TT_CCACHE_ROOT} CCACHE_NOHASHDIR=1 ${TT_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(TT_CCACHE_IN_USE ON)
  endif()
elseif(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(TT_CCACHE_IN_USE ON)
endif()
