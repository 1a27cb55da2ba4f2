// The sort kit's one call: sorts a file of fixed-length records in place by
// a specification text, drops the records a condition selects, and returns
// a status (0 = success, 1-255 = failure, the file left as it was) and the
// number of records of the sorted file. The sort is stable.
//
// Specification: fields separated by "\":
//   2 \ job \ work drive \ memory \ input name \ output name \ 0 \
//   record length \ N \ N \ 0 \ keys... \ 0 \ Y \ conditions... \ 0
// a key is position (from 1) \ length \ A \ type (A: a-z folded to A-Z,
// H: raw bytes); a condition is D \ position \ length \ I \ E \ constant
// (drop the records whose 2-byte integer there equals the constant).
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/settings.hpp"

namespace pc {

// Status numbers of a failed sort.
namespace sort_status {
inline constexpr int bad_spec = 1;
inline constexpr int cannot_read = 2;
inline constexpr int cannot_write = 3;
inline constexpr int no_room = 4;
inline constexpr int different_files = 5;  // input and output differ: only in-place sorts are done
}  // namespace sort_status

void sort_file(const Settings& settings, std::string_view spec, std::int16_t& status, std::int16_t& count);

}  // namespace pc
