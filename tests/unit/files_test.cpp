#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "tests/support/harness.hpp"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Members are built in order: the folder, the settings, then the files object that takes the
// settings. The data folder is filled in only in the constructor body, after files exists, so the
// tests depend on files seeing that later change.
struct FilesFixture : ::testing::Test {
  testing_support::TempDir dir;
  pc::Settings settings;
  pc::RecordFiles files{settings};

  FilesFixture() { settings.data_folder = dir.path().string(); }

  // Reads the bytes past RecordFiles, while the channel may still be open. A missing file gives an
  // empty result, so absence has to be checked separately with fs::exists.
  Bytes disk(const std::string& name) const {
    std::ifstream in(dir.path() / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  // Creates or replaces a file under exactly the name given, with no folding to upper case, which
  // lets a test start from a lower-case name on disk.
  void put_disk(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(dir.path() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The length must be at least the record length the channel was opened with, since the read gets
  // only a pointer. A failed read is reported but the test goes on with the buffer as it stands.
  Bytes read(int channel, long record, std::size_t length) {
    Bytes b(length, 0xAA);  // garbage, so a missing zero fill shows
    EXPECT_EQ(files.read(channel, record, b.data()), 0);
    return b;
  }
};

Bytes filled(std::size_t n, std::uint8_t v) { return Bytes(n, v); }

TEST_F(FilesFixture, MissingFileIsCreatedEmptyInUpperCase) {
  ASSERT_EQ(files.open(3, "c:nuevo.dat", 10), 0);
  EXPECT_TRUE(fs::exists(dir.path() / "NUEVO.DAT"));
  EXPECT_EQ(fs::file_size(dir.path() / "NUEVO.DAT"), 0u);
  // Starts at -1 so that a call which returned 0 without setting the count would not pass.
  long n = -1;
  ASSERT_EQ(files.length_in_records(3, n), 0);
  EXPECT_EQ(n, 0);
}

TEST_F(FilesFixture, RecordsAreReadAndWrittenWholeAtTheirOffset) {
  ASSERT_EQ(files.open(1, "R.DAT", 10), 0);
  const Bytes rec3 = filled(10, '3');
  ASSERT_EQ(files.write(1, 3, rec3.data()), 0);
  // Reached the file before any close, and the gap reads as zero bytes.
  Bytes want = filled(30, 0);
  std::copy(rec3.begin(), rec3.end(), want.begin() + 20);
  EXPECT_EQ(disk("R.DAT"), want);
  EXPECT_EQ(read(1, 1, 10), filled(10, 0));
  EXPECT_EQ(read(1, 3, 10), rec3);
  EXPECT_EQ(read(1, 4, 10), filled(10, 0));  // past the end
  EXPECT_EQ(read(1, 100000, 10), filled(10, 0));
  EXPECT_EQ(fs::file_size(dir.path() / "R.DAT"), 30u);  // reads never extend

  const Bytes rec1 = filled(10, '1');
  ASSERT_EQ(files.write(1, 1, rec1.data()), 0);  // overwrites in place
  long n = 0;
  ASSERT_EQ(files.length_in_records(1, n), 0);
  EXPECT_EQ(n, 3);

  // Reopened on another channel with the same name in another case.
  ASSERT_EQ(files.close(1), 0);
  ASSERT_EQ(files.open(7, "r.dat", 10), 0);
  EXPECT_EQ(read(7, 1, 10), rec1);
  EXPECT_EQ(read(7, 3, 10), rec3);
}

TEST_F(FilesFixture, ShortLastRecordIsZeroFilled) {
  put_disk("S.DAT", filled(25, 'x'));
  ASSERT_EQ(files.open(2, "S.DAT", 10), 0);
  Bytes want = filled(5, 'x');
  want.resize(10, 0);
  // 25 bytes are two full records and five bytes of a third. Reading record 3 succeeds with those
  // five and five zeros, yet the count below is 25 / 10 = 2.
  EXPECT_EQ(read(2, 3, 10), want);
  long n = 0;
  ASSERT_EQ(files.length_in_records(2, n), 0);
  EXPECT_EQ(n, 2);  // whole records only
}

TEST_F(FilesFixture, ChannelAndArgumentErrors) {
  ASSERT_EQ(files.open(5, "A.DAT", 4), 0);
  Bytes b(4);
  struct Case {
    const char* what;
    std::function<int()> call;
    int error;
  };
  const Case cases[] = {
      {"open an open channel", [&] { return files.open(5, "B.DAT", 4); }, pc::err::file_already_open},
      {"channel 0", [&] { return files.open(0, "B.DAT", 4); }, pc::err::bad_channel},
      {"channel 256", [&] { return files.open(256, "B.DAT", 4); }, pc::err::bad_channel},
      {"record length 0", [&] { return files.open(6, "B.DAT", 0); }, pc::err::bad_record_length},
      {"record length 32768", [&] { return files.open(6, "B.DAT", 32768); }, pc::err::bad_record_length},
      {"refused name", [&] { return files.open(6, "..\\B.DAT", 4); }, pc::err::bad_file_name},
      {"missing folder", [&] { return files.open(6, "\\NOPE\\B.DAT", 4); }, pc::err::path_not_found},
      {"name of a folder", [&] { return files.open(6, "SUB", 4); }, pc::err::path_access},
      {"read a closed channel", [&] { return files.read(6, 1, b.data()); }, pc::err::bad_channel},
      {"write a closed channel", [&] { return files.write(6, 1, b.data()); }, pc::err::bad_channel},
      {"length of a closed channel",
       [&] {
         long n;
         return files.length_in_records(6, n);
       },
       pc::err::bad_channel},
      {"record 0", [&] { return files.read(5, 0, b.data()); }, pc::err::bad_record_number},
      {"record -1", [&] { return files.write(5, -1, b.data()); }, pc::err::bad_record_number},
      {"delete an open file", [&] { return files.remove("a.dat"); }, pc::err::file_already_open},
  };
  fs::create_directory(dir.path() / "SUB");
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.error) << c.what;
  EXPECT_FALSE(files.is_open(6));
  EXPECT_FALSE(fs::exists(dir.path() / "B.DAT"));
  EXPECT_EQ(fs::file_size(dir.path() / "A.DAT"), 0u);
  EXPECT_EQ(files.close(6), 0);  // closing a closed channel does nothing
}

TEST_F(FilesFixture, RemoveDeletesByNameAndIgnoresMissingFiles) {
  // Stored in lower case and removed by an upper-case name with a drive, so the lookup has to
  // ignore case.
  put_disk("old.idx", filled(3, 1));
  EXPECT_EQ(files.remove("C:OLD.IDX"), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "old.idx"));
  EXPECT_EQ(files.remove("OLD.IDX"), 0);
  EXPECT_EQ(files.remove("\\NOPE\\OLD.IDX"), 0);
  // A name that climbs out with ".." is an error, whereas a missing file or folder counts as
  // already removed.
  EXPECT_EQ(files.remove("\\..\\OLD.IDX"), pc::err::bad_file_name);
}

TEST_F(FilesFixture, CloseAllClosesEveryChannel) {
  ASSERT_EQ(files.open(1, "A", 1), 0);
  ASSERT_EQ(files.open(2, "B", 1), 0);
  files.close_all();
  EXPECT_TRUE(files.open_channels().empty());
  // Would be refused with file_already_open if channel 1 were still held.
  EXPECT_EQ(files.open(1, "A", 1), 0);
}

TEST_F(FilesFixture, InjectedFailuresTouchNothingAndWearOff) {
  ASSERT_EQ(files.open(4, "I.DAT", 2), 0);
  const Bytes rec = {1, 2};
  ASSERT_EQ(files.write(4, 1, rec.data()), 0);
  Bytes b(2);
  struct Case {
    pc::FileOp op;
    int channel;  // 0: any
    int error;
    std::function<int()> call;
  };
  const Case cases[] = {
      {pc::FileOp::Write, 4, pc::err::disk_full,
       [&] {
         const Bytes x = {9, 9};
         return files.write(4, 2, x.data());
       }},
      {pc::FileOp::Read, 0, pc::err::permission_denied, [&] { return files.read(4, 1, b.data()); }},
      {pc::FileOp::Open, 9, pc::err::too_many_files, [&] { return files.open(9, "J.DAT", 2); }},
      {pc::FileOp::Length, 4, pc::err::device_io,
       [&] {
         long n;
         return files.length_in_records(4, n);
       }},
      {pc::FileOp::Remove, 0, pc::err::permission_denied, [&] { return files.remove("K.DAT"); }},
      {pc::FileOp::Sync, 4, pc::err::disk_full, [&] { return files.sync(4); }},
  };
  put_disk("K.DAT", rec);
  for (const Case& c : cases) {
    files.inject_failure(c.op, c.channel, c.error, 2);
    EXPECT_EQ(c.call(), c.error);
    EXPECT_EQ(c.call(), c.error);
    EXPECT_EQ(c.call(), 0) << "the failure wears off";
    if (c.op == pc::FileOp::Open) files.close(9);
  }
  // Only the third write of record 2 went through.
  EXPECT_EQ(disk("I.DAT"), (Bytes{1, 2, 9, 9}));
  EXPECT_FALSE(fs::exists(dir.path() / "K.DAT"));
  // A failure aimed at another channel does not hit this one.
  files.inject_failure(pc::FileOp::Read, 8, pc::err::device_io);
  EXPECT_EQ(files.read(4, 1, b.data()), 0);
}

TEST_F(FilesFixture, SyncIsRefusedOnAChannelThatIsNotOpen) {
  ASSERT_EQ(files.open(4, "S.DAT", 2), 0);
  const Bytes rec = {7, 8};
  ASSERT_EQ(files.write(4, 1, rec.data()), 0);
  EXPECT_EQ(files.sync(4), 0);
  EXPECT_EQ(disk("S.DAT"), rec);
  EXPECT_EQ(files.sync(5), pc::err::bad_channel);
  files.close(4);
  EXPECT_EQ(files.sync(4), pc::err::bad_channel);
}

TEST_F(FilesFixture, AdoptedDescriptorServesItsChannel) {
  ASSERT_EQ(files.open(12, "H.DAT", 3), 0);
  const Bytes rec = {'a', 'b', 'c'};
  ASSERT_EQ(files.write(12, 2, rec.data()), 0);
  // Copied before the release, after which channel 12 is no longer open in this object. The copy
  // carries the descriptor, channel number and record length over to the next one.
  const pc::ChannelInfo info = *files.info(12);
  files.release(12);  // travels on: the descriptor stays open
  EXPECT_FALSE(files.is_open(12));

  pc::RecordFiles next(settings);
  ASSERT_EQ(next.adopt(info), 0);
  Bytes b(3);
  ASSERT_EQ(next.read(12, 2, b.data()), 0);
  EXPECT_EQ(b, rec);
  // Channel 12 is already taken in next, so the same information cannot be adopted twice.
  EXPECT_EQ(next.adopt(info), pc::err::file_already_open);
  pc::ChannelInfo dead = info;
  // Moved to channel 13 so the refusal comes from the descriptor, which is not expected to be
  // open, and not from an occupied channel.
  dead.channel = 13;
  dead.fd = 1000;
  EXPECT_EQ(next.adopt(dead), pc::err::bad_state_block);
}

// As root the permission bits do not refuse anything, so the open is tried
// in a child that has given up root.
int open_as_unprivileged(pc::RecordFiles& files, const std::string& name) {
  // Without root the permission bits already apply, so the open is tried in this process.
  if (::geteuid() != 0) return files.open(1, name, 1);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it. Status 255
    // marks a failure to drop root, and _exit keeps the child from running the test program's own
    // exit handling.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(255);
    ::_exit(files.open(1, name, 1));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The child's exit status is the error number from open, which works because it fits in eight
  // bits. A child killed by a signal gives -1, which matches no expected number.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FilesFixture, ReadOnlyFileIsPermissionDenied) {
  put_disk("RO.DAT", filled(2, 7));
  // Others get read and search rights on the folder, which an unprivileged child needs to reach
  // the file; the file itself then grants reading but no writing to anyone.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(dir.path() / "RO.DAT", fs::perms::owner_read | fs::perms::others_read);
  EXPECT_EQ(open_as_unprivileged(files, "ro.dat"), pc::err::permission_denied);
  EXPECT_EQ(disk("RO.DAT"), filled(2, 7));
}

TEST(ErrorNumbers, HostErrorsMapToStableNumbers) {
  const std::pair<int, int> cases[] = {
      {EACCES, 70}, {EPERM, 70},   {EROFS, 70},  {EAGAIN, 70},       {ENOENT, 76}, {ENOTDIR, 76}, {ENOSPC, 61},
      {EDQUOT, 61}, {EFBIG, 61},   {EISDIR, 75}, {EMFILE, 67},       {EBADF, 52},  {EIO, 57},     {EDEADLK, 70},
      {ENOLCK, 70}, {ETXTBSY, 70}, {ENFILE, 67}, {ENAMETOOLONG, 64}, {ELOOP, 64},  {EINVAL, 64},
  };
  for (auto [e, number] : cases) EXPECT_EQ(pc::error_from_errno(e), number) << e;
}

// A file size limit makes the write fail half-way, as a full disk would.
struct FileSizeLimit {
  // Limits as they were before, put back by the destructor.
  rlimit old{};
  // The signal is ignored before the limit drops, because its default action would end the
  // process; ignored, the write returns an error instead.
  explicit FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit lim = old;
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
  }
  // Ends the limit with the enclosing block, so later writes, such as the repeated one in
  // FailedWriteLeavesNoTornRecord, can succeed.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, SIG_DFL);
  }
};

TEST_F(FilesFixture, FailedWriteLeavesNoTornRecord) {
  put_disk("F.DAT", filled(25, 'o'));
  ASSERT_EQ(files.open(1, "F.DAT", 10), 0);
  const Bytes rec = filled(10, 'n');
  {
    FileSizeLimit limit(35);
    // Record 4 covers bytes 30 to 39 and the limit is 35, so only half of it fits. The file must
    // go back to its 25 bytes, without the half record or the gap before it.
    EXPECT_EQ(files.write(1, 4, rec.data()), pc::err::disk_full);
  }
  EXPECT_EQ(disk("F.DAT"), filled(25, 'o'));
  EXPECT_EQ(files.write(1, 4, rec.data()), 0);
}

// A block of records is what as many reads or writes of one would do.
TEST_F(FilesFixture, ConsecutiveRecordsReadAndWrittenInOneCall) {
  put_disk("B.DAT", filled(25, 'o'));  // two records and a short third
  ASSERT_EQ(files.open(1, "B.DAT", 10), 0);
  Bytes block(40, 0xAA);
  // Four records from number 2 cover bytes 10 to 49, of which the file holds only 10 to 24.
  ASSERT_EQ(files.read_records(1, 2, 4, block.data()), 0);
  Bytes want = filled(15, 'o');  // record 2 and the short record 3,
  want.resize(40, 0);            // zero filled; 4 and 5 beyond the end
  EXPECT_EQ(block, want);

  Bytes three;
  for (char c : {'a', 'b', 'c'}) three.insert(three.end(), 10, static_cast<std::uint8_t>(c));
  // Records 5 to 7 start at byte 40, so the 25-byte file gets zeros from 25 to 39 and ends at 70.
  ASSERT_EQ(files.write_records(1, 5, 3, three.data()), 0);  // leaves record 4 a gap
  want = filled(25, 'o');
  want.resize(40, 0);
  want.insert(want.end(), three.begin(), three.end());
  EXPECT_EQ(disk("B.DAT"), want);
  EXPECT_EQ(read(1, 6, 10), filled(10, 'b'));
  ASSERT_EQ(files.write_records(1, 1, 0, three.data()), 0);  // no record: nothing written
  EXPECT_EQ(disk("B.DAT"), want);

  Bytes b(20);
  EXPECT_EQ(files.read_records(1, 0, 2, b.data()), pc::err::bad_record_number);
  // A negative count is refused as a bad record number, although a count of 0 just succeeded.
  EXPECT_EQ(files.write_records(1, 1, -1, b.data()), pc::err::bad_record_number);
  EXPECT_EQ(files.read_records(9, 1, 2, b.data()), pc::err::bad_channel);
  files.inject_failure(pc::FileOp::Write, 1, pc::err::disk_full);
  // The injected error applies to the whole block: neither of the two records reaches the disk.
  EXPECT_EQ(files.write_records(1, 1, 2, b.data()), pc::err::disk_full);
  EXPECT_EQ(disk("B.DAT"), want);
}

TEST_F(FilesFixture, FailedWriteOfRecordsLeavesNothingBeyondTheOldEnd) {
  put_disk("F.DAT", filled(20, 'o'));
  ASSERT_EQ(files.open(1, "F.DAT", 10), 0);
  const Bytes recs = filled(30, 'n');
  {
    FileSizeLimit limit(35);
    // Records 2 to 4 cover bytes 10 to 39 and the limit cuts in at 35. The part past the old end
    // at 20 is taken back, but the overwrite of record 2 is not undone.
    EXPECT_EQ(files.write_records(1, 2, 3, recs.data()), pc::err::disk_full);
  }
  // Record 2 was overwritten in place; nothing stands beyond the old end.
  Bytes want = filled(10, 'o');
  want.resize(20, 'n');
  EXPECT_EQ(disk("F.DAT"), want);
}

}  // namespace
