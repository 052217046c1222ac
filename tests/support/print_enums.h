// Failure messages print a state as its number ("3") instead of gtest's raw
// bytes of the object ("4-byte object <03-00 00-00>"), so a failing
// comparison of two states reads against the enum's declaration.
#pragma once

#include <ostream>
#include <type_traits>

template <typename E>
    requires std::is_enum_v<E>
void PrintTo(const E& value, std::ostream* os) {
    *os << +static_cast<std::underlying_type_t<E>>(value);
}
