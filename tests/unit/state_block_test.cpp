// The state block that travels with a hand-over, its transport, and the
// program control of the executables.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "common/records/channels.hpp"
#include "platform/errors.hpp"
#include "platform/program.hpp"
#include "tests/support/harness.hpp"

namespace {

using pc::StateBlock;
namespace err = pc::err;

StateBlock sample_block() {
  StateBlock b;
  b.shared_state = {1, 2, 3, 0, 255, 0x41};
  for (std::size_t i = 0; i < pc::screen_bytes; ++i) b.screen.cells[i] = static_cast<std::uint8_t>(i * 7 + 3);
  b.screen.cursor_row = 25;
  b.screen.cursor_col = 80;
  b.screen.cursor_visible = false;
  b.screen.cursor_shape = pc::CursorShape::Block;
  b.foreground = 30;
  b.background = 4;
  b.channels = {{4, 17, 535, "C:EMPRESA.DAT", "/data/EMPRESA.DAT"},
                {14, 21, 135, "PROVLIST.DAT", "/data/PROVLIST.DAT"}};
  // Keys typed ahead: a letter, then the start of a function key's sequence.
  b.terminal_mode = pc::TerminalMode{{9, 8, 7, 0, 6}, true, 25, 132, {"a\x1b[1", 1, false, 123456789012345}};
  return b;
}

void expect_same(const StateBlock& a, const StateBlock& b) {
  EXPECT_EQ(a.shared_state, b.shared_state);
  EXPECT_TRUE(a.screen.cells == b.screen.cells);
  EXPECT_EQ(a.screen.cursor_row, b.screen.cursor_row);
  EXPECT_EQ(a.screen.cursor_col, b.screen.cursor_col);
  EXPECT_EQ(a.screen.cursor_visible, b.screen.cursor_visible);
  EXPECT_EQ(a.screen.cursor_shape, b.screen.cursor_shape);
  EXPECT_EQ(a.foreground, b.foreground);
  EXPECT_EQ(a.background, b.background);
  ASSERT_EQ(a.channels.size(), b.channels.size());
  for (std::size_t i = 0; i < a.channels.size(); ++i) {
    EXPECT_EQ(a.channels[i].channel, b.channels[i].channel);
    EXPECT_EQ(a.channels[i].fd, b.channels[i].fd);
    EXPECT_EQ(a.channels[i].record_length, b.channels[i].record_length);
    EXPECT_EQ(a.channels[i].dos_name, b.channels[i].dos_name);
    EXPECT_EQ(a.channels[i].host_path, b.channels[i].host_path);
  }
  ASSERT_EQ(a.terminal_mode.has_value(), b.terminal_mode.has_value());
  if (a.terminal_mode) {
    EXPECT_EQ(a.terminal_mode->termios_bytes, b.terminal_mode->termios_bytes);
    EXPECT_EQ(a.terminal_mode->screen_shown, b.terminal_mode->screen_shown);
    EXPECT_EQ(a.terminal_mode->rows, b.terminal_mode->rows);
    EXPECT_EQ(a.terminal_mode->cols, b.terminal_mode->cols);
    EXPECT_EQ(a.terminal_mode->typed_ahead, b.terminal_mode->typed_ahead);
  }
}

// Standard CRC-32, to forge blocks whose checksum is right but whose
// content is not.
std::uint32_t crc32(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= bytes[i];
    // One round per bit, lowest first, with the polynomial in its bit-reversed form. With no input
    // at all the rounds are skipped and the two inversions cancel out, giving 0.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// Replaces the last four bytes with the checksum of all bytes before them, low byte first:
// 0x11223344 is stored as 44 33 22 11. It has to run after the forging, and the block needs at
// least four bytes, or the unsigned subtraction wraps.
void reseal(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t c = crc32(bytes, bytes.size() - 4);
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(c >> (8 * i));
}

TEST(StateBlock, RoundTripKeepsEverything) {
  const StateBlock full = sample_block();
  StateBlock back;
  ASSERT_EQ(back.decode(full.encode()), 0);
  expect_same(back, full);

  StateBlock bare;  // no shared state, no channels, no terminal mode
  // The target starts out full, so decoding the bare block must clear the old shared state,
  // channels and terminal mode rather than leave them in place.
  StateBlock back_bare = sample_block();
  ASSERT_EQ(back_bare.decode(bare.encode()), 0);
  expect_same(back_bare, bare);
}

TEST(StateBlock, EveryTruncationAndEveryDamagedByteIsRefused) {
  const auto good = sample_block().encode();
  const StateBlock before = sample_block();
  // Lengths run from 0, an empty block, to one byte short of the whole.
  for (std::size_t n = 0; n < good.size(); ++n) {
    StateBlock b = before;
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
    ASSERT_EQ(b.decode(cut), err::bad_state_block) << "length " << n;
    expect_same(b, before);  // a refused block changes nothing
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    auto bad = good;
    // Flips a single bit, which CRC-32 always detects, whether it falls in the content or in the
    // stored checksum itself.
    bad[i] ^= 0x10;
    StateBlock b;
    ASSERT_EQ(b.decode(bad), err::bad_state_block) << "byte " << i;
  }
  // The opposite of a cut: the good block is all there, but one byte too many at the end must
  // refuse it as well.
  auto longer = good;
  longer.push_back(0);
  StateBlock b;
  EXPECT_EQ(b.decode(longer), err::bad_state_block);
}

TEST(StateBlock, WellSealedButForeignOrNonsenseIsRefused) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> forge;
  };
  const Case byte_cases[] = {
      {"other version", [](auto& v) { v[4] = static_cast<std::uint8_t>(v[4] + 1); }},
      {"other magic", [](auto& v) { v[0] ^= 0xFF; }},
      {"shared state longer than the block", [](auto& v) { v[12] = v[13] = v[14] = 0xFF; }},
      {"payload length lies", [](auto& v) { v[8] += 1; }},
  };
  for (const auto& c : byte_cases) {
    auto v = sample_block().encode();
    c.forge(v);
    reseal(v);
    StateBlock b;
    EXPECT_EQ(b.decode(v), err::bad_state_block) << c.name;
  }

  struct FieldCase {
    const char* name;
    std::function<void(StateBlock&)> spoil;
  };
  const FieldCase field_cases[] = {
      {"cursor row 0", [](StateBlock& b) { b.screen.cursor_row = 0; }},
      {"cursor column 81", [](StateBlock& b) { b.screen.cursor_col = 81; }},
      {"foreground 32", [](StateBlock& b) { b.foreground = 32; }},
      {"background 8", [](StateBlock& b) { b.background = 8; }},
      {"channel 0", [](StateBlock& b) { b.channels[0].channel = 0; }},
      {"record length 0", [](StateBlock& b) { b.channels[1].record_length = 0; }},
      {"negative descriptor", [](StateBlock& b) { b.channels[0].fd = -1; }},
      {"more settled bytes than held", [](StateBlock& b) { b.terminal_mode->typed_ahead.settled = 5; }},
      {"more typed ahead than any reader holds",
       [](StateBlock& b) { b.terminal_mode->typed_ahead.bytes.assign(70000, 'x'); }},
  };
  for (const auto& c : field_cases) {
    StateBlock spoilt = sample_block();
    c.spoil(spoilt);
    StateBlock b;
    EXPECT_EQ(b.decode(spoilt.encode()), err::bad_state_block) << c.name;
  }
}

// ---- Transport ----

class StateTransport : public ::testing::Test {
 protected:
  // The environment belongs to the whole process; without this a test that stops early would leave
  // its descriptor number for the next one.
  void TearDown() override { ::unsetenv("COMPRAS_STATE_FD"); }
  // Writing leaves the file offset at the end, so the receiver cannot simply read on from there.
  // Closing the descriptor falls to receive_state_block, not to the test.
  static int memfd_with(const std::vector<std::uint8_t>& bytes) {
    const int fd = ::memfd_create("test-state", MFD_CLOEXEC);
    EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    return fd;
  }
  static void name_fd(const std::string& text) { ::setenv("COMPRAS_STATE_FD", text.c_str(), 1); }
};

TEST_F(StateTransport, NoneNamedIsNoBlock) {
  ::unsetenv("COMPRAS_STATE_FD");
  // Starts with a block in it to show that a missing variable empties the result, and is not an
  // error.
  std::optional<StateBlock> got = sample_block();
  EXPECT_EQ(pc::receive_state_block(got), 0);
  EXPECT_FALSE(got.has_value());
}

TEST_F(StateTransport, BlockIsReadOnceAndItsDescriptorClosed) {
  const int fd = memfd_with(sample_block().encode());
  name_fd(std::to_string(fd));
  std::optional<StateBlock> got;
  ASSERT_EQ(pc::receive_state_block(got), 0);
  ASSERT_TRUE(got.has_value());
  expect_same(*got, sample_block());
  EXPECT_EQ(std::getenv("COMPRAS_STATE_FD"), nullptr);
  // F_GETFD fails on a closed descriptor. With the variable gone as well, the second call below
  // finds nothing to read and returns 0 without a block.
  EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
  std::optional<StateBlock> again;
  EXPECT_EQ(pc::receive_state_block(again), 0);
  EXPECT_FALSE(again.has_value());
}

TEST_F(StateTransport, BadDescriptorsAndTruncatedBlocksAreRefused) {
  const auto good = sample_block().encode();
  int pipe_fds[2];
  // Both ends stay open and nothing is written, so a read from the pipe would wait forever; the
  // refusal has to come before it.
  ASSERT_EQ(::pipe(pipe_fds), 0);
  struct Case {
    const char* name;
    std::string value;
  };
  // The two memory files are created while this list is built, before the first case runs. The
  // case with 987 relies on no open descriptor having that number.
  const Case cases[] = {
      {"not a number", "abc"},
      {"number with tail", "5x"},
      {"negative", "-1"},
      {"empty", ""},
      {"closed descriptor", "987"},
      {"a pipe, which would block", std::to_string(pipe_fds[0])},
      {"truncated block", std::to_string(memfd_with({good.begin(), good.begin() + 100}))},
      {"empty file", std::to_string(memfd_with({}))},
  };
  for (const auto& c : cases) {
    name_fd(c.value);
    std::optional<StateBlock> got;
    EXPECT_EQ(pc::receive_state_block(got), err::bad_state_block) << c.name;
    EXPECT_FALSE(got.has_value()) << c.name;
    EXPECT_EQ(std::getenv("COMPRAS_STATE_FD"), nullptr) << c.name;
  }
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

// ---- Program paths and program control ----

pc::Settings settings_in(const std::filesystem::path& dir) {
  // The lookup finds nothing, so no outside setting gets in and the tests depend only on the
  // folders set here.
  pc::Settings s = pc::Settings::load([](const char*) { return std::optional<std::string>{}; });
  s.data_folder = dir.string();
  s.bin_folder = (dir / "bin").string();
  return s;
}

TEST(SystemProgramPath, MapsProgramsOfTheSystemOnly) {
  pc::Settings s = settings_in("/opt/compras");
  s.bin_folder = "/opt/compras/bin";
  struct Case {
    const char* dos;
    std::optional<std::string> host;
  };
  // The folder must be the system's own, without a drive, and is matched in either letter case,
  // while the host name comes out in lower case. What follows must be one plain name of at most
  // eight characters: NINECHARS has nine.
  const Case cases[] = {
      {"\\DUVANE\\BETUXA", "/opt/compras/bin/betuxa"},
      {"\\duvane\\Kefuna", "/opt/compras/bin/kefuna"},
      {"\\DUVANE\\PIRUTE", std::nullopt},  // an outside program in the install folder
      {"\\KALUNE4\\GOMEXI", std::nullopt},
      {"VELMO", std::nullopt},
      {"BETUXA", std::nullopt},
      {"\\DUVANE\\", std::nullopt},
      {"\\DUVANE\\..", std::nullopt},
      {"\\DUVANE\\A\\B", std::nullopt},
      {"\\DUVANE\\BE/TUXA", std::nullopt},
      {"\\DUVANE\\NINECHARS", std::nullopt},
      {"C:\\DUVANE\\BETUXA", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(pc::system_program_path(s, c.dos), c.host) << c.dos;
}

class ProgramControl : public ::testing::Test {
 protected:
  ProgramControl()
      : settings(settings_in(dir.path())), files(settings), control(settings, files, nullptr, rec::channel::kept_open) {
    std::filesystem::create_directories(dir.path() / "bin");
  }
  void make_file(const std::string& name, std::filesystem::perms perms) {
    const auto p = dir.path() / "bin" / name;
    std::ofstream(p) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(p, perms);
  }
  std::string slurp(const std::string& name) {
    std::ifstream in(dir.path() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing_support::TempDir dir;
  pc::Settings settings;
  pc::RecordFiles files;
  pc::PosixProgramControl control;
};

TEST_F(ProgramControl, CanStartOnlyWhatExistsAndRuns) {
  using P = std::filesystem::perms;
  make_file("betuxa", P::owner_all);
  make_file("kefuna", P::owner_read | P::owner_write);
  // Set after control was built, yet can_start has to see it. The key is in capitals and the
  // question below in small letters, so the letter case must not matter.
  settings.outside_programs["VELMO"] = "true";
  EXPECT_EQ(control.can_start("\\DUVANE\\BETUXA"), 0);
  EXPECT_EQ(control.can_start("\\DUVANE\\KEFUNA"), err::cannot_start);  // not executable
  EXPECT_EQ(control.can_start("\\DUVANE\\LEXUPA"), err::cannot_start);  // not there
  EXPECT_EQ(control.can_start("velmo"), 0);
  EXPECT_EQ(control.can_start("VELMO2"), err::cannot_start);  // no command set
  EXPECT_EQ(control.can_start("\\DUVANE\\PIRUTE"), err::cannot_start);
}

TEST_F(ProgramControl, ChildGetsTheKeptChannelsOnlyAndItsFailureComesBack) {
  ASSERT_EQ(files.open(4, "EMPRESA.DAT", 10), 0);
  ASSERT_EQ(files.open(5, "PROPIO.DAT", 10), 0);
  // A child inherits descriptors under the same numbers, so those read here are the ones the probe
  // looks for in its own process.
  const int kept = files.info(4)->fd;
  const int own = files.info(5)->fd;
  std::string probe = "cd '" + dir.path().string() + "'; ";
  // The shell replaces $$ with its own process id, so each test looks at the descriptors open in
  // the child and adds a word to the file when it finds one.
  probe += "[ -e /proc/$$/fd/" + std::to_string(kept) + " ] && echo kept >> seen; ";
  probe += "[ -e /proc/$$/fd/" + std::to_string(own) + " ] && echo own >> seen; exit 3";
  settings.outside_programs["\\KALUNE4\\GOMEXI"] = probe;
  // It ran, and ended badly: still a started child.
  EXPECT_EQ(control.run_child("\\KALUNE4\\GOMEXI"), 0);
  EXPECT_EQ(slurp("seen"), "kept\n");

  settings.outside_programs["\\KALUNE\\GOMEXI"] = "/no/such/program-here";
  EXPECT_EQ(control.run_child("\\KALUNE\\GOMEXI"), err::cannot_start);
  EXPECT_EQ(control.run_child("\\DUVANE\\PIRUTE"), err::cannot_start);  // no command set
  EXPECT_EQ(control.run_child("\\DUVANE\\NOHAY"), err::cannot_start);
  // Neither the children nor the failed starts may close the channel in the parent.
  EXPECT_TRUE(files.is_open(4));
}

}  // namespace
