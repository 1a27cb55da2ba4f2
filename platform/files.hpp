// Random-access record files by channel number, as the programs have always
// used them: a channel is opened on a DOS name with a record length (a
// missing file is created empty), record n is read and written whole at
// (n - 1) x length, a read past the end gives zero bytes, a write goes
// through to the file before the call returns (no buffering of our own; a
// write that fails leaves nothing beyond the old end). Every call returns an
// error number (platform/errors.hpp), 0 on success; nothing is thrown.
// Channels are 1-255, record lengths 1-32767, records from 1.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.hpp"

namespace pc {

enum class FileOp { Open, Read, Write, Close, Remove, Length };

struct ChannelInfo {
  int channel = 0;
  int fd = -1;
  int record_length = 0;
  std::string dos_name;
  std::string host_path;
};

class RecordFiles {
 public:
  explicit RecordFiles(const Settings& settings);
  ~RecordFiles();
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  int open(int channel, std::string_view dos_name, int record_length);
  // buffer holds record_length bytes.
  int read(int channel, long record, std::uint8_t* buffer);
  int write(int channel, long record, const std::uint8_t* buffer);
  // Records first to first + count - 1 in one call, as read and write do
  // one (past the end they read as zero bytes; a write that fails leaves
  // nothing beyond the old end); buffer holds count x record_length bytes.
  int read_records(int channel, long first, long count, std::uint8_t* buffer);
  int write_records(int channel, long first, long count, const std::uint8_t* buffer);
  int close(int channel);
  void close_all();
  // Deletes a file by DOS name; a file that is not there is not an error,
  // a file open on a channel is err::file_already_open.
  int remove(std::string_view dos_name);
  // Whole records only: a short last record is not counted.
  int length_in_records(int channel, long& records);

  bool is_open(int channel) const;
  // The record length the channel was opened with; 0 when it is not open.
  int record_length(int channel) const;
  std::optional<ChannelInfo> info(int channel) const;
  std::vector<ChannelInfo> open_channels() const;
  // Takes over a descriptor inherited across a hand-over.
  int adopt(const ChannelInfo& inherited);
  // Gives up a channel without closing its descriptor (it travels on).
  void release(int channel);

  // Tests: the next `times` calls of op (on channel, or any channel when 0)
  // fail with error, touching nothing.
  void inject_failure(FileOp op, int channel, int error, int times = 1);

  const Settings& settings() const { return settings_; }

 private:
  std::optional<int> injected(FileOp op, int channel);
  struct Injection {
    FileOp op;
    int channel;
    int error;
    int times;
  };
  const Settings& settings_;
  std::map<int, ChannelInfo> channels_;
  std::vector<Injection> injections_;
};

}  // namespace pc
