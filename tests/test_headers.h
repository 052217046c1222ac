// The system headers every test sees first (gtest, GL and the standard
// library), precompiled once per build (cmake/test_pch.cmake). Nothing of the
// project's own: the clang build compiles them from standard input so that
// the precompiled bytes are the same in every clone.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

