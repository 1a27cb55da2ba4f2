#include "platform/private_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <vector>

#include "platform/files.hpp"

namespace pc {

namespace {

constexpr std::string_view prefix = ".sort-";
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t random_part = 6;
// The byte of the lock space that marks a named file as its copy's own:
// clear of the record files' locks (the records below 2^47, their holds
// from 2^60, the open mark at 2^62), which a file that took the name of a
// data file meets in the other copies.
constexpr off_t own_mark = off_t{1} << 61;
// A name taken by another file, or one a sweep took for a leftover in the
// moment it was made: another is tried.
constexpr int attempts = 100;

int take_mark(int fd) { return set_open_file_lock(fd, F_WRLCK, own_mark, 1); }

// The name still leads to the open file (a sweep may have removed it).
bool named_so(int fd, const std::string& path) {
  struct stat by_fd, by_name;
  return ::fstat(fd, &by_fd) == 0 && ::lstat(path.c_str(), &by_name) == 0 && by_fd.st_dev == by_name.st_dev &&
         by_fd.st_ino == by_name.st_ino;
}

bool private_name(std::string_view name) {
  if (name.size() != prefix.size() + random_part || name.substr(0, prefix.size()) != prefix) return false;
  return name.substr(prefix.size()).find_first_not_of(alphabet) == std::string_view::npos;
}

std::string new_name(std::random_device& random) {
  std::string name(prefix);
  for (std::size_t i = 0; i < random_part; ++i) name += alphabet[random() % alphabet.size()];
  return name;
}

}  // namespace

int remove_private_leftovers(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (private_name(e->d_name)) names.emplace_back(e->d_name);
    ::closedir(d);
  }
  int removed = 0;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st;
    // The mark is free only when the copy that made the file has ended.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && take_mark(fd) == 0 && named_so(fd, path) &&
        ::unlink(path.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

int make_named_private_file(const std::string& folder, PrivateFile& file) {
  remove_private_leftovers(folder);
  std::random_device random;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const std::string path = folder + "/" + new_name(random);
    // As an ordinary new file: the mode the umask leaves of 0666.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return errno;
    }
    const int e = take_mark(fd);
    if ((e == 0 || lock_unsupported(e)) && named_so(fd, path)) {
      file = {fd, path};
      return 0;
    }
    ::close(fd);
    // A sweep holds it, and removes it: it went for a leftover.
    if (lock_refused(e) || e == 0 || lock_unsupported(e)) continue;
    ::unlink(path.c_str());
    return e;
  }
  return EEXIST;
}

int make_unnamed_private_file(const std::string& folder, PrivateFile& file) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd >= 0) {
    file = {fd, {}};
    return 0;
  }
  // A file system that makes no unnamed files (a network share): a named
  // one, unnamed at once; a kill in between leaves it to the next sweep.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  PrivateFile named;
  if (const int e = make_named_private_file(folder, named)) return e;
  (void)::unlink(named.path.c_str());
  file = {named.fd, {}};
  return 0;
}

}  // namespace pc
