// Random-access record files by channel number, as the programs have always
// used them: a channel is opened on a DOS name with a record length (a
// missing file is created empty, or refused with open_existing), record n is
// read and written whole at (n - 1) x length, a read past the end gives zero
// bytes, a write goes through to the file before the call returns (no
// buffering of our own; a write that fails, for a full disk or a file-size
// limit, leaves nothing beyond the old end). Every call returns an error
// number (platform/errors.hpp), 0 on success; nothing is thrown.
// Channels are 1-255, record lengths 1-32767, records from 1.
//
// Several copies of the system may work on one data folder. They are kept
// apart by the host's advisory locks of the open file (Linux open file
// description locks): a lock belongs to the channel's open file, so it
// travels with the channel across a hand-over and to a child program, is not
// lost when some other descriptor of the file is closed, and goes when the
// channel is closed. No lock call waits on another copy: a lock another copy
// holds is refused at once with err::permission_denied (70), and the
// program's error policy decides on a retry.
//   - A read or write of a record holds that record's bytes for the length of
//     the call (shared for a read, exclusive for a write), so no copy ever
//     reads a record half-written by another. Such a hold lasts one system
//     call; one that another copy holds is waited out, up to a second, before
//     the call is refused with 70.
//   - lock_record holds a record for a read-modify-write (a counter, a
//     maximum): from the read to the write no other copy can hold it.
//     Plain reads and writes of the record by other copies go on meanwhile
//     (they see the record before or after the write, never in between).
//   - lock_file is sole use of the file: refused while another copy has the
//     file open on any channel (another channel of this program counts as
//     another copy), and while it is held other copies cannot open the file.
// On a file system without these locks the files work as before, unlocked
// (the locks succeed without holding anything).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.hpp"

namespace pc {

// One advisory lock request of the open file description of fd, never
// waiting (F_RDLCK, F_WRLCK or F_UNLCK over length bytes from start); 0 or
// the errno (EAGAIN or EACCES while another open file holds a conflicting
// lock).
int set_open_file_lock(int fd, short type, off_t start, off_t length);
// What set_open_file_lock's errno means: the file system keeps no such
// locks, or another open file holds a conflicting one.
bool lock_unsupported(int e);
bool lock_refused(int e);

enum class FileOp { Open, Read, Write, Close, Remove, Length, Lock, Sync };

struct ChannelInfo {
  int channel = 0;
  int fd = -1;
  int record_length = 0;
  std::string dos_name;
  std::string host_path;
  bool locking = true;     // the file system keeps the locks (found out at open)
  bool sole_use = false;   // lock_file holds: no other copy has the file open
  bool work_file = false;  // a work file of this copy's own, standing for the file of host_path
};

class RecordFiles {
 public:
  explicit RecordFiles(const Settings& settings);
  ~RecordFiles();
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  int open(int channel, std::string_view dos_name, int record_length);
  // As open, for a file that must be there: a missing file is
  // err::file_not_found (err::path_not_found when its folder is missing) and
  // nothing is created.
  int open_existing(int channel, std::string_view dos_name, int record_length);
  // A work file standing for the file of that name: new, empty, in the
  // name's folder but under no name of its own, so that no other copy can
  // reach it and it goes when the channel is closed or the program ends,
  // however it ends. The file of the name is not touched; the sort kit
  // puts the sorted work file in its place (platform/sortkit.hpp).
  int open_work_file(int channel, std::string_view dos_name, int record_length);
  // The channel of a work file goes over to fd, the open file that has
  // taken the place of the file the work file stood for: the work file goes,
  // and the channel is as if it had been opened on that file, except that
  // another copy's later replacing of the file by its name leaves it on
  // this one. The channel takes fd over, closing it on a failure.
  int take_over_file(int channel, int fd);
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
  // a file open on a channel is err::file_already_open (a work file
  // standing for it is not that file).
  int remove(std::string_view dos_name);
  // Whole records only: a short last record is not counted.
  int length_in_records(int channel, long& records);
  // What the channel's writes put in the file reaches the disk before the
  // call returns (a write alone may still stand in the host's cache when
  // the power goes).
  int sync(int channel);

  // Holds record n of the channel for a read-modify-write until
  // unlock_record (or the channel's close); 70 while another copy holds it.
  // Holding it again, or releasing a record not held, does nothing.
  int lock_record(int channel, long record);
  int unlock_record(int channel, long record);
  // Sole use of the channel's file until unlock_file (or the close); 70
  // while another copy has the file open.
  int lock_file(int channel);
  int unlock_file(int channel);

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
  // A record's hold mark set to `type` (F_WRLCK, or F_UNLCK to take it
  // away); nothing is marked where the file system keeps no locks.
  int mark_record(int channel, long record, short type);
  // What a read and a write of records share: the injected failure, the
  // channel, where the records lie and the hold of type `lock` on them;
  // then move(channel, at, length) over them, unless there are none.
  template <typename Move>
  int move_held_records(FileOp op, short lock, int channel, long first, long count, const Move& move);
  int open_channel(int channel, std::string_view dos_name, int record_length, bool create);
  // Why an open of the channel on the name ends before it starts: an
  // injected failure, a bad channel or record length, a name with no host
  // path. Nothing when it can go on; path is then the name's host path.
  std::optional<int> open_refused(int channel, std::string_view dos_name, int record_length, std::string& path);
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
