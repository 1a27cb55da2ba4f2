// Sorts a supply name index of 60,000 records of 54 bytes in place with the
// sort kit, as the search pop-up does on its first use, and prints the
// median time of a few runs.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/descriptions.hpp"
#include "platform/sortkit.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int records = 60000;
constexpr int runs = 7;

std::string index_file(std::mt19937& rng) {
  std::string all;
  all.reserve(static_cast<std::size_t>(records) * 54);
  for (int i = 0; i < records; ++i) {
    all += bench::supply_description(rng);
    char code[8];
    std::snprintf(code, sizeof code, "%03d%04d", (i / 1000) % 1000, i % 10000);
    all.append(code, 7);
    all += '\x01';
    all += '\x00';
  }
  return all;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/compras-bench-XXXXXX";
  if (!::mkdtemp(pattern)) {
    std::puts("sort kit: no temporary folder, nothing measured");
    return 0;
  }
  const fs::path folder = pattern;
  pc::Settings settings;
  settings.data_folder = folder.string();

  std::mt19937 rng(20261226);
  const std::string unsorted = index_file(rng);
  const std::string spec =
      "2\\1\\0\\0\\C:102001.ZOT\\C:102001.ZOT\\0\\54\\N\\N\\0\\01\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\0";

  std::vector<double> ms;
  std::int16_t status = 0, count = 0;
  for (int run = 0; run < runs; ++run) {
    std::ofstream(folder / "102001.ZOT", std::ios::binary | std::ios::trunc) << unsorted;
    const auto start = std::chrono::steady_clock::now();
    pc::sort_file(settings, spec, status, count);
    const auto stop = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    if (status != 0) break;
  }
  std::sort(ms.begin(), ms.end());
  const long kept = count < 0 ? count + 65536L : count;
  std::printf("sort kit: %d records of 54 bytes, status %d, count %ld, median %.1f ms of %zu runs (target < 100 ms)\n",
              records, status, kept, ms[ms.size() / 2], ms.size());
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
