// Golden files: printed bytes compared whole with a file checked in under
// tests/golden/. With UPDATE_GOLDEN=1 in the environment the file is
// written instead (review it before it is committed).
#pragma once
#include <string>
#include <string_view>

namespace testing_support {

// Empty when the bytes are those of the golden file; otherwise what differs
// (the first differing offset, and the lines around it as text).
std::string golden_difference(std::string_view name, std::string_view bytes);

}  // namespace testing_support

#define EXPECT_GOLDEN(name, bytes) EXPECT_EQ(testing_support::golden_difference(name, bytes), "")
