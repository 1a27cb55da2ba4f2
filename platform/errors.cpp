/*
 * Folds the host's errno values into the smaller set of numbers the programs tell apart, and turns
 * those numbers into text; both are plain lookups without state.
 */
#include "platform/errors.hpp"

#include <cerrno>

namespace pc {

// For use after a failed call only: 0 has no case, so it would come back as device_io.
int error_from_errno(int e) {
  switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
    case ETXTBSY:
      return err::permission_denied;
    // A missing file that matters is sorted out before this: open_channel tells it from a missing
    // folder itself, and remove counts it as success.
    case ENOENT:
    case ENOTDIR:
      return err::path_not_found;
    case ENOSPC:
    case EDQUOT:
    // Reaches here as an error because RecordFiles ignores SIGXFSZ.
    case EFBIG:
      return err::disk_full;
    case EISDIR:
      return err::path_access;
    case EMFILE:
    case ENFILE:
      return err::too_many_files;
    case EBADF:
      return err::bad_channel;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:  // a name the host's file system cannot hold
      return err::bad_file_name;
    default:
      return err::device_io;
  }
}

// Returns string literals, so the pointer stays valid and is not freed.
const char* error_name(int number) {
  switch (number) {
    case err::ok: return "no error";
    case err::device_timeout: return "device timeout";
    case err::device_fault: return "device fault";
    case err::out_of_paper: return "out of paper";
    case err::bad_channel: return "bad channel";
    case err::file_not_found: return "file not found";
    case err::file_already_open: return "file already open";
    case err::device_io: return "device I/O error";
    case err::bad_record_length: return "bad record length";
    case err::disk_full: return "disk full";
    case err::bad_record_number: return "bad record number";
    case err::bad_file_name: return "bad file name";
    case err::too_many_files: return "too many files";
    case err::permission_denied: return "permission denied";
    case err::path_access: return "path/file access error";
    case err::path_not_found: return "path not found";
    case err::bad_state_block: return "state block missing or damaged";
    case err::cannot_start: return "program cannot be started";
    default: return "unknown error";
  }
}

}  // namespace pc
