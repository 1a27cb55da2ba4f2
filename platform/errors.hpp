// Error numbers of file, printer and program operations. Every failure of
// the platform is one of these; the program's error policy decides what
// follows. The numbers are those the programs have always told apart.
#pragma once

namespace pc {

namespace err {
inline constexpr int ok = 0;
inline constexpr int device_timeout = 24;    // printer does not answer
inline constexpr int device_fault = 25;      // printer fault
inline constexpr int out_of_paper = 27;      // printer out of paper / off-line
inline constexpr int bad_record_number = 63; // record number below 1 or too large
inline constexpr int bad_channel = 52;       // channel not open or outside 1-255
inline constexpr int file_not_found = 53;    // name absent where it must exist (delete, program)
inline constexpr int file_already_open = 55; // channel already in use
inline constexpr int device_io = 57;         // any other read or write failure
inline constexpr int disk_full = 61;         // no room left on the disk
inline constexpr int bad_file_name = 64;     // refused DOS name
inline constexpr int too_many_files = 67;    // no descriptor left
inline constexpr int permission_denied = 70; // refused or locked
inline constexpr int path_access = 75;       // name is a folder, or similar
inline constexpr int path_not_found = 76;    // the folder does not exist
inline constexpr int bad_state_block = 90;   // state block missing, short or damaged
inline constexpr int cannot_start = 91;      // program could not be started
}  // namespace err

// The number of a failed POSIX call (errno value).
int error_from_errno(int e);

// A short English description, for logs and the README table.
const char* error_name(int number);

}  // namespace pc
