// Helpers of the two probe programs that the end-to-end test and the
// hand-over benchmark run.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "common/records/record.hpp"
#include "common/routines.hpp"

namespace probes {

// Benchmark mode: PROBE_HOPS hand-overs are left to make; each probe writes
// its moments to the file PROBE_TIMES.
inline int hops_left() {
  const char* v = std::getenv("PROBE_HOPS");
  return v ? std::atoi(v) : -1;
}

inline void stamp(const char* what) {
  const char* file = std::getenv("PROBE_TIMES");
  if (!file) return;
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  const std::string line = std::string(what) + " " + std::to_string(t.tv_sec * 1000000000LL + t.tv_nsec) + "\n";
  const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!::write(fd, line.data(), line.size());
  ::close(fd);
}

// One more hop of the benchmark chain; false when the chain is done.
inline bool next_hop(common::CommonRoutines& program, const char* target) {
  const int hops = hops_left();
  if (hops <= 0) return false;
  ::setenv("PROBE_HOPS", std::to_string(hops - 1).c_str(), 1);
  stamp("leave");
  (void)program.hand_over(target);
  return false;
}

// Type-ahead mode, when PROBE_KEYS names a file: the probe shows `mark`,
// then reads keys and appends them to the file, one a line ("c 97" for a
// character, "e 72" for an extended key). After "!" it polls once more and
// hands over to `next`; "&" runs the supplies maintenance as a child (a
// line "child" marks where), and so does Esc with PROBE_ESC_CHILD; "." ends
// the run.
inline bool relay_keys(common::CommonRoutines& program, const char* mark, const char* next) {
  const char* file = std::getenv("PROBE_KEYS");
  if (!file) return false;
  std::string lines;
  const auto save = [&] {
    const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) (void)!::write(fd, lines.data(), lines.size()), ::close(fd);
    lines.clear();
  };
  const auto record = [&](const pc::Key& k) { lines += (k.extended ? "e " : "c ") + std::to_string(k.code) + "\n"; };
  const bool esc_child = std::getenv("PROBE_ESC_CHILD") != nullptr;
  program.print_at(1, 1, mark);
  program.refresh_screen();
  for (;;) {
    const pc::Key k = program.wait_pc_key();
    record(k);
    if (k == pc::Key::ch('.')) break;
    if (k == pc::Key::ch('!')) {
      if (const auto polled = program.poll_pc_key()) record(*polled);
      save();
      (void)program.hand_over(next);
    }
    if (k == pc::Key::ch('&') || (esc_child && k == pc::Key::ch(pc::ascii::Esc))) {
      lines += "child\n";
      save();
      (void)program.run_child("\\KALUNE4\\GOMEXI");
    }
  }
  save();
  program.end_to_os();
  return true;
}

// The record both probes read and write on channel 4, and the one of a
// channel that the hand-over must close.
struct ProbeRecord : rec::RecordBytes<32> {
  static constexpr rec::Text text{0, 32};
  static_assert(rec::tiles(size, text));
};
struct OtherRecord : rec::RecordBytes<16> {};

}  // namespace probes
