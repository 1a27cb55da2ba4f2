// Two copies of the system on one data folder, as two real processes: the
// locks of the record files, the reads that never see half a record, the
// file that must exist, and the file-size limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/other_copy.hpp"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

using testing_support::OtherCopy;

struct FileLocks : ::testing::Test {
  testing_support::TempDir dir;
  pc::Settings settings;
  pc::RecordFiles files{settings};

  FileLocks() { settings.data_folder = dir.path().string(); }

  static Bytes record(char fill, std::size_t n = 16) { return Bytes(n, static_cast<std::uint8_t>(fill)); }
};

// What the second copy meets while the first holds something on FOLIOS.DAT
// (records of 16 bytes; record 1 is the counter).
TEST_F(FileLocks, SecondCopyIsRefusedWithSeventyWhileTheFirstHolds) {
  enum class Holds { Record1, File, Nothing };
  struct Case {
    const char* what;
    Holds first;
    std::function<int(pc::RecordFiles&)> second;
    int while_held;
    int after_release;
  };
  const auto opened = [](pc::RecordFiles& f) { return f.open(27, "FOLIOS.DAT", 16); };
  const Case cases[] = {
      {"lock of the held record", Holds::Record1,
       [&](pc::RecordFiles& f) { return opened(f) ? -1 : f.lock_record(27, 1); }, 70, 0},
      {"lock of another record", Holds::Record1,
       [&](pc::RecordFiles& f) { return opened(f) ? -1 : f.lock_record(27, 2); }, 0, 0},
      {"plain read of the held record", Holds::Record1,
       [&](pc::RecordFiles& f) {
         Bytes b(16);
         return opened(f) ? -1 : f.read(27, 1, b.data());
       },
       0, 0},
      {"sole use of a file another copy has open", Holds::Nothing,
       [&](pc::RecordFiles& f) { return opened(f) ? -1 : f.lock_file(27); }, 70, 0},
      {"opening a file another copy has for its sole use", Holds::File,
       [&](pc::RecordFiles& f) { return f.open(27, "FOLIOS.DAT", 16); }, 70, 0},
      {"opening it without creating", Holds::File,
       [&](pc::RecordFiles& f) { return f.open_existing(27, "folios.dat", 16); }, 70, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(files.open(27, "FOLIOS.DAT", 16), 0);
    ASSERT_EQ(files.write(27, 1, record('1').data()), 0);
    if (c.first == Holds::Record1) {
      ASSERT_EQ(files.lock_record(27, 1), 0);
    }
    if (c.first == Holds::File) {
      ASSERT_EQ(files.lock_file(27), 0);
    }
    // Closing another descriptor of the file drops none of the first's locks
    // (as closing any descriptor drops a process's classic POSIX locks).
    ::close(::open((dir.path() / "FOLIOS.DAT").c_str(), O_RDWR));

    OtherCopy second(settings, [&](pc::RecordFiles& f, OtherCopy& self) {
      self.say(std::to_string(c.second(f)));
      self.hear();  // the first has let go
      f.close_all();
      self.say(std::to_string(c.second(f)));
      return 0;
    });
    EXPECT_EQ(second.hear(), std::to_string(c.while_held));
    if (c.first == Holds::Record1) {
      ASSERT_EQ(files.unlock_record(27, 1), 0);
    }
    if (c.first == Holds::File) {
      ASSERT_EQ(files.unlock_file(27), 0);
    }
    if (c.first == Holds::Nothing) {
      ASSERT_EQ(files.close(27), 0);
    }
    second.say("go");
    EXPECT_EQ(second.hear(), std::to_string(c.after_release));
    EXPECT_EQ(second.wait(), 0);
    files.close_all();
  }
}

// A hand-over replaces the process; the channel's open file, and its lock,
// go on in the next program.
TEST_F(FileLocks, LockTravelsWithTheChannelAcrossAnExec) {
  int to_shell[2], from_shell[2];
  ASSERT_EQ(::pipe(to_shell), 0);
  ASSERT_EQ(::pipe(from_shell), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    pc::RecordFiles mine(settings);
    if (mine.open(4, "EMPRESA.DAT", 16) != 0 || mine.lock_record(4, 1) != 0) ::_exit(1);
    const int fd = mine.info(4)->fd;
    ::fcntl(fd, F_SETFD, 0);  // kept open across the exec, as a kept channel is
    mine.release(4);
    ::dup2(to_shell[0], 0);
    ::dup2(from_shell[1], 1);
    for (int p : {to_shell[0], to_shell[1], from_shell[0], from_shell[1]}) ::close(p);
    ::execl("/bin/sh", "sh", "-c", "echo up; read line", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_shell[0]);
  ::close(from_shell[1]);
  char up[3] = {};
  ASSERT_EQ(::read(from_shell[0], up, 3), 3);  // the next program runs
  ASSERT_EQ(std::string(up, 2), "up");

  ASSERT_EQ(files.open(4, "EMPRESA.DAT", 16), 0);
  EXPECT_EQ(files.lock_record(4, 1), pc::err::permission_denied);
  ::close(to_shell[1]);  // the next program ends: its open file goes
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(from_shell[0]);
  EXPECT_EQ(files.lock_record(4, 1), 0);
}

// Two copies add one to a counter record many times over, each holding the
// record from its read to its write and trying again when refused: every
// increment is there at the end.
TEST_F(FileLocks, CounterRacedByTwoCopiesLosesNothing) {
  constexpr int increments = 300;
  ASSERT_EQ(files.open(27, "CONTROL.DAT", 16), 0);
  ASSERT_EQ(files.write(27, 1, record(0).data()), 0);
  files.close_all();

  const OtherCopy::Script count = [](pc::RecordFiles& f, OtherCopy& self) {
    if (f.open(27, "CONTROL.DAT", 16) != 0) return 1;
    self.hear();  // both start together
    for (int i = 0; i < increments; ++i) {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      int e;
      while ((e = f.lock_record(27, 1)) == pc::err::permission_denied) {
        if (std::chrono::steady_clock::now() > give_up) return 2;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (e != 0) return 3;
      Bytes b(16);
      if (f.read(27, 1, b.data()) != 0) return 4;
      std::uint32_t n;
      std::memcpy(&n, b.data(), sizeof n);
      ++n;
      std::memcpy(b.data(), &n, sizeof n);
      if (f.write(27, 1, b.data()) != 0) return 5;
      if (f.unlock_record(27, 1) != 0) return 6;
    }
    return 0;
  };
  OtherCopy a(settings, count), b(settings, count);
  a.say("go");
  b.say("go");
  EXPECT_EQ(a.wait(), 0);
  EXPECT_EQ(b.wait(), 0);

  ASSERT_EQ(files.open(27, "CONTROL.DAT", 16), 0);
  Bytes got(16);
  ASSERT_EQ(files.read(27, 1, got.data()), 0);
  std::uint32_t n;
  std::memcpy(&n, got.data(), sizeof n);
  EXPECT_EQ(n, 2u * increments);
}

// One copy rewrites a record over and over, all "A" then all "B"; another
// reads it meanwhile. The record spans two pages of the host's cache, where
// a read meeting a write could see the new start and the old end.
TEST_F(FileLocks, NoRecordIsReadHalfWrittenByAnotherCopy) {
  constexpr int length = 6000;
  constexpr int rounds = 3000;
  ASSERT_EQ(files.open(25, "PROV.DAT", length), 0);
  ASSERT_EQ(files.write(25, 1, record('A', length).data()), 0);
  files.close_all();

  OtherCopy writer(settings, [](pc::RecordFiles& f, OtherCopy& self) {
    if (f.open(25, "PROV.DAT", length) != 0) return 1;
    self.hear();
    const Bytes a = record('A', length), b = record('B', length);
    for (int i = 0; i < rounds; ++i)
      if (f.write(25, 1, (i % 2 ? a : b).data()) != 0) return 2;
    return 0;
  });
  OtherCopy reader(settings, [](pc::RecordFiles& f, OtherCopy& self) {
    if (f.open(25, "PROV.DAT", length) != 0) return 201;
    self.hear();
    int torn = 0;
    Bytes got(length);
    for (int i = 0; i < rounds; ++i) {
      if (f.read(25, 1, got.data()) != 0) return 202;
      if (std::count(got.begin(), got.end(), got[0]) != length) ++torn;
    }
    return std::min(torn, 200);
  });
  writer.say("go");
  reader.say("go");
  EXPECT_EQ(writer.wait(), 0);
  EXPECT_EQ(reader.wait(), 0) << "records read half-written (201, 202: the reader failed)";
}

TEST_F(FileLocks, OpeningAFileThatMustExistCreatesNothing) {
  fs::create_directory(dir.path() / "SUB");
  {
    std::FILE* f = std::fopen((dir.path() / "AOC001.ZOT").c_str(), "wb");
    std::fputs("0123456789abcdefXYZ", f);
    std::fclose(f);
  }
  struct Case {
    const char* name;
    int error;
  };
  const Case cases[] = {
      {"EMPRESA.DAT", pc::err::file_not_found},
      {"C:TOC001.ZOT", pc::err::file_not_found},
      {"SUB\\NADA.DAT", pc::err::file_not_found},
      {"NOHAY\\NADA.DAT", pc::err::path_not_found},
      {"SUB", pc::err::path_access},
      {"..\\X.DAT", pc::err::bad_file_name},
      {"aoc001.zot", 0},
  };
  for (const Case& c : cases) {
    const auto before = std::distance(fs::recursive_directory_iterator(dir.path()), {});
    EXPECT_EQ(files.open_existing(23, c.name, 16), c.error) << c.name;
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir.path()), {}), before) << c.name;
    EXPECT_EQ(files.is_open(23), c.error == 0) << c.name;
  }
  Bytes b(16);
  ASSERT_EQ(files.read(23, 1, b.data()), 0);
  EXPECT_EQ(std::string(b.begin(), b.end()), "0123456789abcdef");
}

// ulimit -f: the write that would pass the limit fails with 61 as on a full
// disk, whole records are kept, and the program lives on to say so. The
// child starts with the signal's default action, as a program does.
TEST_F(FileLocks, FileSizeLimitIsADiskFullNotASignal) {
  OtherCopy child(settings, [&](pc::RecordFiles&, OtherCopy& self) {
    ::signal(SIGXFSZ, SIG_DFL);
    rlimit lim{};
    ::getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = 10 * 16 + 5;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    pc::RecordFiles f(settings);
    if (f.open(23, "AOC001.ZOT", 16) != 0) return 1;
    for (long r = 1; r <= 12; ++r) {
      const int e = f.write(23, r, record('r').data());
      if (e != 0) {
        self.say(std::to_string(r) + " " + std::to_string(e));
        return 0;
      }
    }
    self.say("no failure");
    return 0;
  });
  EXPECT_EQ(child.hear(), "11 61");
  EXPECT_EQ(child.wait(), 0) << "killed by a signal";
  EXPECT_EQ(fs::file_size(dir.path() / "AOC001.ZOT"), 10u * 16u);
}

}  // namespace
