// The printer sinks: a file appended, a device, a command per print job;
// a write is taken whole or refused whole, and a retry sends nothing twice.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/errors.hpp"
#include "platform/printer.hpp"
#include "tests/support/harness.hpp"

namespace {

namespace err = pc::err;
using Kind = pc::PrinterSetting::Kind;

// Run in a child process: a file size limit of 100 bytes cuts the second
// write short, as a full disk would. The exit code tells which step failed.
[[noreturn]] void print_under_size_limit(const std::string& file, const std::string& first, const std::string& second) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit lim{100, RLIM_INFINITY};
  ::setrlimit(RLIMIT_FSIZE, &lim);
  auto printer = pc::make_printer({Kind::File, file});
  if (printer->write(first) != 0) ::_exit(2);
  if (printer->write(second) != err::out_of_paper) ::_exit(3);
  struct stat st;
  if (::stat(file.c_str(), &st) != 0 || st.st_size != 60) ::_exit(4);
  lim.rlim_cur = RLIM_INFINITY;
  ::setrlimit(RLIMIT_FSIZE, &lim);
  ::_exit(printer->write(second) == 0 ? 0 : 5);
}

class PrinterSink : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir.path() / name).string(); }
  std::string slurp(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A device nobody reads from for now (a FIFO), that stalls within 20 ms.
  std::unique_ptr<pc::Printer> stalled_device(int& reader) const {
    const std::string fifo = path("lp0");
    if (::mkfifo(fifo.c_str(), 0600) != 0) return nullptr;
    reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    pc::PrinterSetting setting{Kind::Device, fifo};
    setting.timeout_ms = 20;
    return pc::make_printer(setting);
  }
  // Larger than a pipe holds, and no two stretches alike.
  static std::string long_job() {
    std::string job;
    for (int i = 0; i < 200000; ++i) job += static_cast<char>('a' + i % 26);
    return job;
  }
  static void read_all(int fd, std::string& into) {
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<std::size_t>(n));
  }
  testing_support::TempDir dir;
};

TEST_F(PrinterSink, FileIsAppendedByteForByte) {
  std::ofstream(path("LPT1.PRN")) << "earlier job\f";
  auto printer = pc::make_printer({Kind::File, path("LPT1.PRN")});
  const std::string raw(
      "\x1b!\x08"
      "Año\r\n\0\xff",
      10);
  EXPECT_EQ(printer->write(raw), 0);
  printer->end_job();
  EXPECT_EQ(printer->write("next"), 0);
  EXPECT_EQ(slurp("LPT1.PRN"), "earlier job\f" + raw + "next");
}

// A job writes to the file named at its first write, after whatever
// another writer appended meanwhile; the next job opens the name afresh.
TEST_F(PrinterSink, EachJobAppendsToTheFileAsItStands) {
  auto printer = pc::make_printer({Kind::File, path("LPT1.PRN")});
  EXPECT_EQ(printer->write("one "), 0);
  std::ofstream(path("LPT1.PRN"), std::ios::app) << "other ";
  EXPECT_EQ(printer->write("two"), 0);
  printer->end_job();
  EXPECT_EQ(slurp("LPT1.PRN"), "one other two");
  std::filesystem::rename(path("LPT1.PRN"), path("KEPT.PRN"));
  EXPECT_EQ(printer->write("next job"), 0);
  printer->end_job();
  EXPECT_EQ(slurp("LPT1.PRN"), "next job");
  EXPECT_EQ(slurp("KEPT.PRN"), "one other two");
}

// Two clerks printing to one file: the second job waits for the first to
// end (past the device's time it is a printer that does not answer, so the
// user retries), and the file holds each job whole, one after the other.
TEST_F(PrinterSink, FileJobsOfTwoCopiesNeverMix) {
  pc::PrinterSetting setting{Kind::File, path("LPT1.PRN")};
  setting.timeout_ms = 30;
  auto first = pc::make_printer(setting);
  auto second = pc::make_printer(setting);
  ASSERT_EQ(first->write("A1\r\n"), 0);
  EXPECT_EQ(second->write("B1\r\n"), err::device_timeout);
  ASSERT_EQ(first->write("A2\r\n"), 0);
  first->end_job();
  EXPECT_EQ(second->write("B1\r\n"), 0);
  EXPECT_EQ(second->write("B2\r\n"), 0);
  EXPECT_EQ(first->write("A3\r\n"), err::device_timeout);
  second->end_job();
  EXPECT_EQ(first->write("A3\r\n"), 0);
  first.reset();  // a program that ends lets go of its job
  EXPECT_EQ(second->write("B3"), 0);
  EXPECT_EQ(slurp("LPT1.PRN"), "A1\r\nA2\r\nB1\r\nB2\r\nA3\r\nB3");
}

TEST_F(PrinterSink, FileWriteCutShortIsTakenBackSoTheRetryPrintsItOnce) {
  const std::string file = path("LPT1.PRN");
  const std::string first(60, 'A');
  const std::string second(60, 'B');
  EXPECT_EXIT(print_under_size_limit(file, first, second), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(slurp("LPT1.PRN"), first + second);
}

TEST_F(PrinterSink, DestinationsThatCannotTakeBytesAreRefusedWithPrinterErrors) {
  struct Case {
    const char* name;
    pc::PrinterSetting setting;
    int error;
  };
  const Case cases[] = {
      {"file in a missing folder", {Kind::File, path("none/LPT1.PRN")}, err::device_fault},
      {"device that is not there", {Kind::Device, path("no-device")}, err::device_fault},
      {"device with no room", {Kind::Device, "/dev/full"}, err::out_of_paper},
      {"command that takes nothing", {Kind::Command, "exit 0"}, err::device_fault},
  };
  for (const auto& c : cases) {
    auto printer = pc::make_printer(c.setting);
    // Larger than a pipe holds, so a command that does not read cannot take it.
    EXPECT_EQ(printer->write(std::string(1 << 20, 'x')), c.error) << c.name;
  }
}

TEST_F(PrinterSink, StalledDeviceTakesOnlyTheRestOnRetry) {
  int reader = -1;
  auto printer = stalled_device(reader);
  ASSERT_GE(reader, 0);
  const std::string job = long_job();
  std::string received;
  auto drain = [&] { read_all(reader, received); };
  // Nobody reads: the device takes part of the job, then times out.
  EXPECT_EQ(printer->write(job), err::device_timeout);
  int retries = 0;
  for (;;) {
    drain();
    const int e = printer->write(job);
    if (e == 0) break;
    ASSERT_EQ(e, err::device_timeout);
    ASSERT_LT(++retries, 100);
  }
  drain();
  EXPECT_EQ(received.size(), job.size());
  EXPECT_TRUE(received == job);
  ::close(reader);
}

// The user may retry while the printer is still stalled: a retry that sends
// nothing must not forget what the first attempt already sent.
TEST_F(PrinterSink, RetryThatStallsAgainStillSendsOnlyTheRest) {
  int reader = -1;
  auto printer = stalled_device(reader);
  ASSERT_GE(reader, 0);
  const std::string job = long_job();
  std::string received;
  auto drain = [&] { read_all(reader, received); };
  EXPECT_EQ(printer->write(job), err::device_timeout);
  // Nothing was read in between: the pipe is still full.
  EXPECT_EQ(printer->write(job), err::device_timeout);
  int retries = 0;
  for (;;) {
    drain();
    const int e = printer->write(job);
    if (e == 0) break;
    ASSERT_EQ(e, err::device_timeout);
    ASSERT_LT(++retries, 100);
  }
  drain();
  EXPECT_EQ(received.size(), job.size());
  EXPECT_TRUE(received == job);
  ::close(reader);
}

TEST_F(PrinterSink, CommandGetsEachJobOnItsInputAndIsWaitedFor) {
  auto printer = pc::make_printer({Kind::Command, "cat >> '" + path("out") + "'; echo END >> '" + path("out") + "'"});
  EXPECT_EQ(printer->write("AB"), 0);
  EXPECT_EQ(printer->write(std::string("\0\x1b", 2)), 0);
  printer->end_job();
  // The job is complete as soon as end_job returns.
  EXPECT_EQ(slurp("out"), std::string("AB\0\x1b", 4) + "END\n");
  EXPECT_EQ(printer->write("C"), 0);
  printer.reset();  // the last job ends with the printer
  EXPECT_EQ(slurp("out"), std::string("AB\0\x1b", 4) + "END\nCEND\n");
}

// The command runs beside the program's screen: what it prints must not
// reach the terminal the program draws on.
TEST_F(PrinterSink, CommandOutputStaysOffTheProgramsScreen) {
  const int screen = ::open(path("screen").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(screen, 0);
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_out = ::dup(1);
  const int saved_err = ::dup(2);
  ::dup2(screen, 1);
  ::dup2(screen, 2);
  auto printer = pc::make_printer(
      {Kind::Command, "cat > '" + path("out") + "'; echo 'request id is lp-1'; echo 'lp: warning' >&2"});
  const int e = printer->write("JOB");
  printer->end_job();
  ::dup2(saved_out, 1);
  ::dup2(saved_err, 2);
  ::close(saved_out);
  ::close(saved_err);
  ::close(screen);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(slurp("out"), "JOB");
  EXPECT_EQ(slurp("screen"), "");
}

}  // namespace
