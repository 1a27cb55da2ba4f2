#include "platform/errors.hpp"

#include <cerrno>

namespace pc {

int error_from_table(int e, std::initializer_list<ErrnoMeaning> rows, int otherwise) {
  for (const ErrnoMeaning& row : rows)
    for (const int listed : row.errnos)
      if (listed == e) return row.number;
  return otherwise;
}

int error_from_errno(int e) {
  return error_from_table(e,
                          {
                              {err::permission_denied, {EACCES, EPERM, EROFS, EAGAIN, EDEADLK, ENOLCK, ETXTBSY}},
                              {err::path_not_found, {ENOENT, ENOTDIR}},
                              {err::disk_full, {ENOSPC, EDQUOT, EFBIG}},
                              {err::path_access, {EISDIR}},
                              {err::too_many_files, {EMFILE, ENFILE}},
                              {err::bad_channel, {EBADF}},
                              // EINVAL: a name the host's file system cannot hold
                              {err::bad_file_name, {ENAMETOOLONG, ELOOP, EINVAL}},
                          },
                          err::device_io);
}

const char* error_name(int number) {
  switch (number) {
    case err::ok:
      return "no error";
    case err::device_timeout:
      return "device timeout";
    case err::device_fault:
      return "device fault";
    case err::out_of_paper:
      return "out of paper";
    case err::bad_channel:
      return "bad channel";
    case err::file_not_found:
      return "file not found";
    case err::file_already_open:
      return "file already open";
    case err::device_io:
      return "device I/O error";
    case err::bad_record_length:
      return "bad record length";
    case err::disk_full:
      return "disk full";
    case err::bad_record_number:
      return "bad record number";
    case err::bad_file_name:
      return "bad file name";
    case err::too_many_files:
      return "too many files";
    case err::permission_denied:
      return "permission denied";
    case err::path_access:
      return "path/file access error";
    case err::path_not_found:
      return "path not found";
    case err::bad_state_block:
      return "state block missing or damaged";
    case err::cannot_start:
      return "program cannot be started";
    default:
      return "unknown error";
  }
}

}  // namespace pc
