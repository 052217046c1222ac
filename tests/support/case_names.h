// Names of parameterised cases: each case record carries a readable name
// (FixedBases, JumpAttackGuarded), which becomes the last part of the test
// name. Names stay the same from build to build, so ctest's list and the
// failure reports can be compared across runs.
#pragma once

#include <string>

namespace cases {

// For INSTANTIATE_TEST_SUITE_P: the case record's `name` field.
struct ByName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace cases
