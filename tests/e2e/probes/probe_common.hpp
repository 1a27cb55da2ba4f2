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

// The record both probes read and write on channel 4, and the one of a
// channel that the hand-over must close.
struct ProbeRecord : rec::RecordBytes<32> {
  static constexpr rec::Text text{0, 32};
  static_assert(rec::tiles(size, text));
};
struct OtherRecord : rec::RecordBytes<16> {};

}  // namespace probes
