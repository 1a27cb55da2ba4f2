#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dosname.hpp"
#include "platform/errors.hpp"

namespace pc {

namespace {
// Keeps (record - 1) x length well inside off_t for any record length.
constexpr long max_record = 2147483647L;

bool bad_record(long record) { return record < 1 || record > max_record; }
}  // namespace

RecordFiles::RecordFiles(const Settings& settings) : settings_(settings) {}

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
  if (auto e = injected(FileOp::Open, channel)) return *e;
  if (channel < 1 || channel > 255) return err::bad_channel;
  if (channels_.count(channel)) return err::file_already_open;
  if (record_length < 1 || record_length > 32767) return err::bad_record_length;
  const HostPath hp = map_dos_name(settings_, dos_name);
  if (hp.error) return hp.error;
  const int fd = ::open(hp.path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return error_from_errno(errno);
  struct stat st;
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return err::path_access;
  }
  channels_[channel] = ChannelInfo{channel, fd, record_length, std::string(dos_name), hp.path};
  return 0;
}

int RecordFiles::read(int channel, long record, std::uint8_t* buffer) {
  if (auto e = injected(FileOp::Read, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  if (bad_record(record)) return err::bad_record_number;
  const auto len = static_cast<std::size_t>(it->second.record_length);
  const off_t at = static_cast<off_t>(record - 1) * static_cast<off_t>(len);
  std::size_t got = 0;
  while (got < len) {
    const ssize_t n = ::pread(it->second.fd, buffer + got, len - got, at + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Past the end the record reads as zero bytes.
  std::memset(buffer + got, 0, len - got);
  return 0;
}

int RecordFiles::write(int channel, long record, const std::uint8_t* buffer) {
  if (auto e = injected(FileOp::Write, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  if (bad_record(record)) return err::bad_record_number;
  const auto len = static_cast<std::size_t>(it->second.record_length);
  const off_t at = static_cast<off_t>(record - 1) * static_cast<off_t>(len);
  struct stat st;
  if (::fstat(it->second.fd, &st) != 0) return error_from_errno(errno);
  std::size_t put = 0;
  while (put < len) {
    const ssize_t n = ::pwrite(it->second.fd, buffer + put, len - put, at + static_cast<off_t>(put));
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      const int e = n < 0 ? error_from_errno(errno) : err::device_io;
      // No torn record: what a failed write added beyond the old end goes.
      if (at + static_cast<off_t>(len) > st.st_size) (void)::ftruncate(it->second.fd, st.st_size);
      return e;
    }
    put += static_cast<std::size_t>(n);
  }
  return 0;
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
    if (info.host_path == hp.path) return err::file_already_open;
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
  channels_[inherited.channel] = inherited;
  return 0;
}

void RecordFiles::release(int channel) { channels_.erase(channel); }

int RecordFiles::read_records(int channel, long first, long count, std::uint8_t* buffer) {
  if (auto e = injected(FileOp::Read, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  if (count < 0 || bad_record(first) || (count > 0 && bad_record(first + count - 1))) return err::bad_record_number;
  const auto record_length = static_cast<std::size_t>(it->second.record_length);
  const std::size_t len = record_length * static_cast<std::size_t>(count);
  const off_t at = static_cast<off_t>(first - 1) * static_cast<off_t>(record_length);
  std::size_t got = 0;
  while (got < len) {
    const ssize_t n = ::pread(it->second.fd, buffer + got, len - got, at + static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_from_errno(errno);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::memset(buffer + got, 0, len - got);
  return 0;
}

int RecordFiles::write_records(int channel, long first, long count, const std::uint8_t* buffer) {
  if (auto e = injected(FileOp::Write, channel)) return *e;
  auto it = channels_.find(channel);
  if (it == channels_.end()) return err::bad_channel;
  if (count < 0 || bad_record(first) || (count > 0 && bad_record(first + count - 1))) return err::bad_record_number;
  const auto record_length = static_cast<std::size_t>(it->second.record_length);
  const std::size_t len = record_length * static_cast<std::size_t>(count);
  const off_t at = static_cast<off_t>(first - 1) * static_cast<off_t>(record_length);
  struct stat st;
  if (::fstat(it->second.fd, &st) != 0) return error_from_errno(errno);
  std::size_t put = 0;
  while (put < len) {
    const ssize_t n = ::pwrite(it->second.fd, buffer + put, len - put, at + static_cast<off_t>(put));
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      const int e = n < 0 ? error_from_errno(errno) : err::device_io;
      // What the failed call added beyond the old end goes, as for one record.
      if (at + static_cast<off_t>(len) > st.st_size) (void)::ftruncate(it->second.fd, st.st_size);
      return e;
    }
    put += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace pc
