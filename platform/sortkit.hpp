// The sort kit's one call: sorts a file of fixed-length records in place by
// a specification text, drops the records a condition selects, and returns
// a status (0 = success, 1-255 = failure, the file left as it was) and the
// number of records of the sorted file. The sort is stable.
//
// Specification: fields separated by "\":
//   2 \ job \ work drive \ memory \ input name \ output name \ 0
//     \ record length \ N \ N \ 0 \ keys... \ 0 \ Y \ conditions... \ 0
// a key is position (from 1) \ length \ order (A ascending, D descending)
// \ type (A: only a-z folded to A-Z, every other byte by its code; H: raw
// bytes), the keys together no longer than the record; a condition is D \ position \ 2 \ I \ E \ constant (drop the
// records whose 2-byte little-endian integer there equals the constant). "N"
// in place of "Y" means no selection. Numbers are decimal ("01" is 1); a
// file name cannot hold a "\", so names are of the form "C:NAME.EXT".
//
// The file is rewritten through a private file in its own folder and a
// rename, so a failed sort leaves it as it was, and another copy of the
// system opening it meanwhile finds the old file or the new one whole. The
// private file of a copy killed before its rename is removed by the next
// sort in that folder (platform/private_files.hpp). On failure count is 0;
// on success it is the number of records kept, as a 2-byte integer (above
// 32767 it reads negative; callers add 65536). More than 65535 records kept
// is no_room, the file left as it was.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/files.hpp"
#include "platform/settings.hpp"

namespace pc {

// Status numbers of a failed sort.
namespace sort_status {
inline constexpr int bad_spec = 1;         // the text cannot be parsed, or a name is refused
inline constexpr int cannot_read = 2;      // the file is missing or cannot be read
inline constexpr int cannot_write = 3;     // the sorted file cannot be written
inline constexpr int no_room = 4;          // no room on the disk, in memory, or in the count (65535 records)
inline constexpr int different_files = 5;  // input and output differ: only in-place sorts are done
inline constexpr int bad_length = 6;       // the record length does not divide the file's size
}  // namespace sort_status

void sort_file(const Settings& settings, std::string_view spec, std::int16_t& status, std::int16_t& count);

// The same call for a work file open on the channel (RecordFiles::
// open_work_file) in place of the file the sort text names, which must be the
// file it stands for: the sorted records take the place of the named file
// whole, and the channel goes over to that new file (take_over_file), so it
// reads this sort's index whatever another copy puts under the name later.
void sort_work_file(RecordFiles& files, int channel, std::string_view spec, std::int16_t& status, std::int16_t& count);

}  // namespace pc
