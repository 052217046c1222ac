# Compiles through ccache when it is installed and no launcher was chosen:
# a fresh clone or the other preset then compiles only what changed. The
# tests' precompiled header needs the two sloppiness settings, or ccache
# refuses to cache every source that includes it.
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TT_CCACHE ccache)
  find_program(TT_ENV env)
  if(TT_CCACHE AND TT_ENV)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${TT_ENV} CCACHE_SLOPPINESS=pch_defines,time_macros ${TT_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()
