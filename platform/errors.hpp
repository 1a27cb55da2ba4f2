// Error numbers of file, printer and program operations. Every failure of
// the platform is one of these; the program's error policy decides what
// follows. The numbers are those the programs have always told apart.
//
//   number  meaning
//   ------  ----------------------------------------------------------------
//      0    no error
//     24    device timeout: the printer does not answer
//     25    device fault: the printer reports a fault
//     27    out of paper: the printer is out of paper or off-line
//     52    bad channel: not open, or outside 1-255
//     53    file not found: a name that must exist is absent (a program)
//     55    file already open: the channel is in use, or the file to delete
//           is open on a channel
//     57    device I/O error: any other read or write failure
//     59    bad record length: below 1 or above 32767, or a record of
//           another length than its channel's
//     61    disk full: no room left on the disk (or the quota, or the
//           largest file size)
//     63    bad record number: below 1 or too large
//     64    bad file name: a DOS name that is refused
//     67    too many files: no descriptor left
//     70    permission denied: refused by the host, read-only, or locked
//     75    path/file access error: the name is a folder or not a plain file
//     76    path not found: the folder of the name does not exist
//     90    state block missing, short or damaged
//     91    program cannot be started
#pragma once
#include <initializer_list>

namespace pc {

namespace err {
inline constexpr int ok = 0;
inline constexpr int device_timeout = 24;
inline constexpr int device_fault = 25;
inline constexpr int out_of_paper = 27;
inline constexpr int bad_channel = 52;
inline constexpr int file_not_found = 53;
inline constexpr int file_already_open = 55;
inline constexpr int device_io = 57;
inline constexpr int bad_record_length = 59;
inline constexpr int disk_full = 61;
inline constexpr int bad_record_number = 63;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int permission_denied = 70;
inline constexpr int path_access = 75;
inline constexpr int path_not_found = 76;
inline constexpr int bad_state_block = 90;
inline constexpr int cannot_start = 91;
}  // namespace err

// The number of a failed POSIX call (errno value).
int error_from_errno(int e);

// One error number and the errno values that stand for it.
struct ErrnoMeaning {
  int number;
  std::initializer_list<int> errnos;
};
// The number of the first row that lists errno value `e`, or `otherwise`.
int error_from_table(int e, std::initializer_list<ErrnoMeaning> rows, int otherwise);

// A short English description, for logs.
const char* error_name(int number);

}  // namespace pc
