// Keys as a failing test prints them: c:97 for a character, e:72 for an
// extended key.
#pragma once
#include <ostream>

#include "platform/keys.hpp"

namespace pc {
inline void PrintTo(const Key& k, std::ostream* os) { *os << (k.extended ? "e:" : "c:") << k.code; }
}  // namespace pc
