#include "platform/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/dosname.hpp"
#include "platform/errors.hpp"
#include "platform/private_files.hpp"

namespace pc {

namespace {
// Keeps (record - 1) x length well inside off_t for any record length.
constexpr long max_record = 2147483647L;

bool bad_record(long record) { return record < 1 || record > max_record; }

// The locks live in three separate stretches of the file's lock space, far
// past any data (the records end below 2^47): the bytes of the records
// themselves (held for one read or write), the same stretch moved up by
// hold_base (lock_record), and one byte at open_mark that every channel
// open on the file holds shared (lock_file holds it exclusive).
constexpr off_t hold_base = off_t{1} << 60;
constexpr off_t open_mark = off_t{1} << 62;

// How long a read or write waits out another copy's hold of its record.
constexpr auto io_hold_wait = std::chrono::seconds(1);

off_t record_offset(const ChannelInfo& c, long record) {
  return static_cast<off_t>(record - 1) * static_cast<off_t>(c.record_length);
}

// Where records first to first + count - 1 of a channel lie in its file.
struct RecordSpan {
  off_t at = 0;
  std::size_t length = 0;
};

// 0, or err::bad_record_number when a record of the block is out of range.
int record_span(const ChannelInfo& c, long first, long count, RecordSpan& span) {
  if (count < 0 || bad_record(first) || (count > 0 && bad_record(first + count - 1))) return err::bad_record_number;
  span.at = record_offset(c, first);
  span.length = static_cast<std::size_t>(c.record_length) * static_cast<std::size_t>(count);
  return 0;
}

// Holds a record's bytes (or a block of records') for one read or write;
// released when it goes.
class IoHold {
 public:
  IoHold(const ChannelInfo& c, short type, off_t at, off_t length) : c_(c), at_(at), length_(length) {
    // With no other copy on the file there is nobody to keep out.
    if (!c.locking || c.sole_use) return;
    const auto give_up = std::chrono::steady_clock::now() + io_hold_wait;
    for (;;) {
      const int e = set_open_file_lock(c.fd, type, at, length_);
      if (e == 0) {
        held_ = true;
        return;
      }
      if (!lock_refused(e)) {
        error_ = lock_unsupported(e) ? 0 : error_from_errno(e);
        return;
      }
      // Another copy is inside one read or write of this record: it is out
      // again in a moment.
      if (std::chrono::steady_clock::now() >= give_up) {
        error_ = err::permission_denied;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~IoHold() {
    if (held_) (void)set_open_file_lock(c_.fd, F_UNLCK, at_, length_);
  }
  IoHold(const IoHold&) = delete;
  IoHold& operator=(const IoHold&) = delete;
  int error() const { return error_; }

 private:
  const ChannelInfo& c_;
  off_t at_;
  off_t length_;
  bool held_ = false;
  int error_ = 0;
};

}  // namespace

bool lock_unsupported(int e) { return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP; }
bool lock_refused(int e) { return e == EAGAIN || e == EACCES; }

int set_open_file_lock(int fd, short type, off_t start, off_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  fl.l_pid = 0;
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

RecordFiles::RecordFiles(const Settings& settings) : settings_(settings) {
  // A write past the file-size limit (ulimit -f) must fail with its error,
  // as on a full disk, not end the program with SIGXFSZ.
  ::signal(SIGXFSZ, SIG_IGN);
}

RecordFiles::~RecordFiles() { close_all(); }

std::optional<int> RecordFiles::injected(FileOp op, int channel) {
  for (auto it = injections_.begin(); it != injections_.end(); ++it) {
    if (it->op == op && (it->channel == 0 || it->channel == channel)) {
      const int e = it->error;
      if (--it->times <= 0) injections_.erase(it);
      return e;
    }
  }
  return std::nullopt;
}

void RecordFiles::inject_failure(FileOp op, int channel, int error, int times) {
  injections_.push_back({op, channel, error, times});
}

int RecordFiles::open(int channel, std::string_view dos_name, int record_length) {
  return open_channel(channel, dos_name, record_length, true);
}

int RecordFiles::open_existing(int channel, std::string_view dos_name, int record_length) {
  return open_channel(channel, dos_name, record_length, false);
}

std::optional<int> RecordFiles::open_refused(int channel, std::string_view dos_name, int record_length,
                                             std::string& path) {
  if (auto e = injected(FileOp::Open, channel)) return e;
  if (channel < 1 || channel > 255) return err::bad_channel;
  if (channels_.count(channel)) return err::file_already_open;
  if (record_length < 1 || record_length > 32767) return err::bad_record_length;
  HostPath hp = map_dos_name(settings_, dos_name);
  if (hp.error) return hp.error;
  path = std::move(hp.path);
  return std::nullopt;
}

int RecordFiles::open_work_file(int channel, std::string_view dos_name, int record_length) {
  std::string path;
  if (const auto e = open_refused(channel, dos_name, record_length, path)) return *e;
  PrivateFile work;
  if (const int e = make_unnamed_private_file(std::filesystem::path(path).parent_path().string(), work))
    return error_from_errno(e);
  ChannelInfo c{channel, work.fd, record_length, std::string(dos_name), path};
  // Nobody else reaches it: its reads and writes hold nothing.
  c.sole_use = true;
  c.work_file = true;
  channels_[channel] = std::move(c);
  return 0;
}

int RecordFiles::take_over_file(int channel, int fd) {
  auto it = channels_.find(channel);
  if (it == channels_.end() || !it->second.work_file) {
    ::close(fd);
    return err::bad_channel;
  }
  ChannelInfo& c = it->second;
  // The private file's own mark goes; the mark every channel open on a file
  // holds comes, as open_channel takes it.
  (void)set_open_file_lock(fd, F_UNLCK, 0, 0);
  const int e = set_open_file_lock(fd, F_RDLCK, open_mark, 1);
  if (e != 0 && !lock_unsupported(e)) {
    ::close(fd);
    return error_from_errno(e);
  }
  ::close(c.fd);
  c.fd = fd;
  c.locking = e == 0;
  c.sole_use = false;
  c.work_file = false;
  return 0;
}

int RecordFiles::open_channel(int channel, std::string_view dos_name, int record_length, bool create) {
  std::string path;
  if (const auto e = open_refused(channel, dos_name, record_length, path)) return *e;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
  if (fd < 0) {
    const int e = errno;
    if (!create && e == ENOENT) {
      std::error_code ec;
      return std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ec) ? err::file_not_found
                                                                                          : err::path_not_found;
    }
    return error_from_errno(e);
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return err::path_access;
  }
  ChannelInfo c{channel, fd, record_length, std::string(dos_name), path};
  // Tells every other copy that the file is open here; refused while one of
  // them has the file for its sole use.
  if (const int e = set_open_file_lock(fd, F_RDLCK, open_mark, 1)) {
    if (!lock_unsupported(e)) {
      ::close(fd);
      return error_from_errno(e);
    }
    c.locking = false;
  }
  channels_[channel] = std::move(c);
  return 0;
}

// One record is a block of one.
int RecordFiles::read(int channel, long record, std::uint8_t* buffer) {
  return read_records(channel, record, 1, buffer);
}

int RecordFiles::write(int channel, long record, const std::uint8_t* buffer) {
  return write_records(channel, record, 1, buffer);
}

int RecordFiles::close(int channel) {
  if (auto e = injected(FileOp::Close, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return 0;  // closing a closed channel does nothing
  const int fd = it->second.fd;
  channels_.erase(it);
  return ::close(fd) == 0 ? 0 : error_from_errno(errno);
}

void RecordFiles::close_all() {
  for (auto& [ch, info] : channels_) ::close(info.fd);
  channels_.clear();
}

int RecordFiles::remove(std::string_view dos_name) {
  if (auto e = injected(FileOp::Remove, 0)) return *e;
  const HostPath hp = map_dos_name(settings_, dos_name);
  if (hp.error == err::path_not_found) return 0;
  if (hp.error) return hp.error;
  // Deleting a file still open on a channel would lose what is written there.
  for (const auto& [ch, info] : channels_)
    if (info.host_path == hp.path && !info.work_file) return err::file_already_open;
  if (::unlink(hp.path.c_str()) != 0 && errno != ENOENT) return error_from_errno(errno);
  return 0;
}

int RecordFiles::length_in_records(int channel, long& records) {
  if (auto e = injected(FileOp::Length, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  struct stat st;
  if (::fstat(it->second.fd, &st) != 0) return error_from_errno(errno);
  records = static_cast<long>(st.st_size / it->second.record_length);
  return 0;
}

int RecordFiles::sync(int channel) {
  if (auto e = injected(FileOp::Sync, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  while (::fdatasync(it->second.fd) != 0) {
    if (errno != EINTR) return error_from_errno(errno);
  }
  return 0;
}

int RecordFiles::lock_record(int channel, long record) {
  if (auto e = injected(FileOp::Lock, channel)) return *e;
  return mark_record(channel, record, F_WRLCK);
}

int RecordFiles::unlock_record(int channel, long record) { return mark_record(channel, record, F_UNLCK); }

int RecordFiles::mark_record(int channel, long record, short type) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  if (bad_record(record)) return err::bad_record_number;
  const ChannelInfo& c = it->second;
  if (!c.locking) return 0;
  const int e = set_open_file_lock(c.fd, type, hold_base + record_offset(c, record), c.record_length);
  return e == 0 || lock_unsupported(e) ? 0 : error_from_errno(e);
}

int RecordFiles::lock_file(int channel) {
  if (auto e = injected(FileOp::Lock, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  if (!it->second.locking) return 0;
  const int e = set_open_file_lock(it->second.fd, F_WRLCK, open_mark, 1);
  if (e == 0) it->second.sole_use = true;
  return e == 0 || lock_unsupported(e) ? 0 : error_from_errno(e);
}

int RecordFiles::unlock_file(int channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  if (!it->second.locking) return 0;
  // Back to the shared mark of a channel that has the file open.
  it->second.sole_use = false;
  const int e = set_open_file_lock(it->second.fd, F_RDLCK, open_mark, 1);
  return e == 0 || lock_unsupported(e) ? 0 : error_from_errno(e);
}

bool RecordFiles::is_open(int channel) const { return channels_.count(channel) != 0; }

int RecordFiles::record_length(int channel) const {
  auto it = channels_.find(channel);
  return it == channels_.end() ? 0 : it->second.record_length;
}

std::optional<ChannelInfo> RecordFiles::info(int channel) const {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return std::nullopt;
  return it->second;
}

std::vector<ChannelInfo> RecordFiles::open_channels() const {
  std::vector<ChannelInfo> out;
  for (auto& [ch, info] : channels_) out.push_back(info);
  return out;
}

int RecordFiles::adopt(const ChannelInfo& inherited) {
  if (inherited.channel < 1 || inherited.channel > 255 || inherited.record_length < 1) return err::bad_state_block;
  if (channels_.count(inherited.channel)) return err::file_already_open;
  if (::fcntl(inherited.fd, F_GETFD) < 0) return err::bad_state_block;
  (void)::fcntl(inherited.fd, F_SETFD, FD_CLOEXEC);
  ChannelInfo c = inherited;
  c.sole_use = false;  // not known here: every read and write holds its record
  // The open file came with its locks; only whether its file system keeps
  // locks is found out again (asking changes nothing).
  struct flock probe {};
  probe.l_type = F_RDLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = open_mark;
  probe.l_len = 1;
  c.locking = !(::fcntl(c.fd, F_OFD_GETLK, &probe) != 0 && lock_unsupported(errno));
  channels_[inherited.channel] = std::move(c);
  return 0;
}

void RecordFiles::release(int channel) { channels_.erase(channel); }

template <typename Move>
int RecordFiles::move_held_records(FileOp op, short lock, int channel, long first, long count, const Move& move) {
  if (auto e = injected(op, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  RecordSpan span;
  if (const int e = record_span(it->second, first, count, span)) return e;
  if (span.length == 0) return 0;
  const IoHold hold(it->second, lock, span.at, static_cast<off_t>(span.length));
  if (hold.error()) return hold.error();
  return move(it->second, span.at, span.length);
}

int RecordFiles::read_records(int channel, long first, long count, std::uint8_t* buffer) {
  return move_held_records(FileOp::Read, F_RDLCK, channel, first, count,
                           [&](const ChannelInfo& c, off_t at, std::size_t len) {
                             std::size_t got = 0;
                             while (got < len) {
                               const ssize_t n = ::pread(c.fd, buffer + got, len - got, at + static_cast<off_t>(got));
                               if (n < 0) {
                                 if (errno == EINTR) continue;
                                 return error_from_errno(errno);
                               }
                               if (n == 0) break;
                               got += static_cast<std::size_t>(n);
                             }
                             // Past the end a record reads as zero bytes.
                             std::memset(buffer + got, 0, len - got);
                             return 0;
                           });
}

int RecordFiles::write_records(int channel, long first, long count, const std::uint8_t* buffer) {
  return move_held_records(FileOp::Write, F_WRLCK, channel, first, count,
                           [&](const ChannelInfo& c, off_t at, std::size_t len) {
                             struct stat st;
                             if (::fstat(c.fd, &st) != 0) return error_from_errno(errno);
                             std::size_t put = 0;
                             while (put < len) {
                               const ssize_t n = ::pwrite(c.fd, buffer + put, len - put, at + static_cast<off_t>(put));
                               if (n <= 0) {
                                 if (n < 0 && errno == EINTR) continue;
                                 const int e = n < 0 ? error_from_errno(errno) : err::device_io;
                                 // No torn record: what a failed write added beyond the old end goes.
                                 if (at + static_cast<off_t>(len) > st.st_size) (void)::ftruncate(c.fd, st.st_size);
                                 return e;
                               }
                               put += static_cast<std::size_t>(n);
                             }
                             return 0;
                           });
}

}  // namespace pc
