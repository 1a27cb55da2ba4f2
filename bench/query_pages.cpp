// How soon each page of a tender query's list stands on the terminal after
// the key that asks for it. The real programs (JEKOTA, MIPOSE, SOBEKI,
// NUKEMI) run in an 80 x 25 pseudo-terminal through the real terminal back
// end, on a tender of 10,000 requested supplies with five positions; the
// parent types the keys, one page at a time. The child times, for every key,
// from the moment the key is read to the moment the next screen has been
// written to the terminal (the award of the page's supplies, their reads and
// the drawing included) and leaves the figures in a file. Prints figures;
// never fails.
//
//   bench_query_pages [TERM]   (default xterm-256color)
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/headless_runs.hpp"
#include "common/records/channels.hpp"
#include "platform/program.hpp"
#include "platform/terminal.hpp"
#include "queries/jekota.hpp"
#include "queries/mipose.hpp"
#include "queries/nukemi.hpp"
#include "queries/sobeki.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int c1 = 50, c2 = 200;  // 10,000 group-1 slots
constexpr long supplies = static_cast<long>(c1) * c2;

// A tender in which every supply is requested. Position 5 quotes the
// lowest price of one supply in 40, so NUKEMI's list of position 5 (250
// lines) walks some 600 supplies for each page; the others win in turn.
void build_tender(const fs::path& folder) {
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  rec::CompanyRecord company{};
  company.set(company.max_supplier_number, 10);
  fixture::CatalogueSlots catalogue({c1, c2, 1, 1, 1, 1});
  std::vector<rec::InventoryRecord> inventory(static_cast<std::size_t>(catalogue.total()));
  std::vector<rec::TenderLineRecord> lines;
  for (long s = 1; s <= supplies; ++s) {
    const auto code = catalogue.records()[static_cast<std::size_t>(s - 1)].get(rec::SupplyRecord::supply_code);
    catalogue.supply(code, "INSUMO " + std::to_string(s), "PZA");
    inventory[static_cast<std::size_t>(s - 1)].set(rec::InventoryRecord::last_cost, static_cast<double>(s % 500) / 3);
    auto line = rec::TenderLineRecord::empty();
    line.set(line.requested_quantity, 1.0 + static_cast<double>(s % 40));
    for (int p = 1; p <= 4; ++p) line.set(line.quoted_price, p, 100.0 + static_cast<double>((s + p) % 4));
    line.set(line.quoted_price, 5, s % 40 == 0 ? 50.0 : 200.0);
    lines.push_back(line);
  }
  auto control = rec::TenderControlRecord::at_creation();
  for (int p = 1; p <= 5; ++p) control.set(control.tender_supplier, p, static_cast<std::int16_t>(p + 1));
  control.set(control.tender_number, "C-0001");
  control.set(control.tender_date, "261201");
  data.company(company)
      .supplier_set(bench::numbered_suppliers(10), 10)
      .catalogue(catalogue.records())
      .inventory(inventory)
      .tender_lines(lines)
      .tender_control(control)
      .orders({rec::PurchaseOrderRecord::empty()})
      .ioc()
      .further_files();
}

// The terminal back end, timed: from a key read to the end of the next
// drawing.
class TimedBackend : public pc::ConsoleBackend {
 public:
  explicit TimedBackend(pc::ConsoleBackend& real) : real_(real) {}
  void present(const pc::Screen& s) override {
    real_.present(s);
    if (key_read_) {
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - *key_read_).count());
      key_read_.reset();
    }
  }
  std::optional<pc::Key> read_key(int timeout_ms) override {
    auto k = real_.read_key(timeout_ms);
    if (k) key_read_ = Clock::now();
    return k;
  }
  void bell() override { real_.bell(); }
  void sleep_ms(int ms_) override { real_.sleep_ms(ms_); }
  std::vector<double> ms;

 private:
  pc::ConsoleBackend& real_;
  std::optional<Clock::time_point> key_read_;
};

template <typename Program>
int run_child(const fs::path& folder, const fs::path& figures) {
  auto backend = pc::TerminalBackend::start(std::nullopt);
  if (!backend) return 90;
  TimedBackend timed(*backend);
  const pc::Settings settings = fixture::folder_settings(folder);
  pc::Console con(timed);
  pc::RecordFiles files(settings);
  pc::CapturePrinter printer;
  pc::Clock clock;
  fixture::RecordingProgramControl programs;
  pc::Platform platform{settings, con, files, printer, clock, programs};
  const auto names = fixture::company_file_names("C:", "001");
  if (fixture::open_kept_files(files, names) != 0) return 91;
  Program program(platform);
  fixture::start_state(program.shared,
                       {.base_file_name = names.base_file_name(), .day = "26", .month = "Dic", .year = "26"});
  program.shared.company_record_number = 1;
  program.shared.group_dimensions = {c1, c2, 1, 1, 1, 1};
  try {
    program.run();
  } catch (const pc::ProgramExit&) {}
  backend->restore();
  std::ofstream out(figures);
  for (double m : timed.ms) out << m << '\n';
  return 0;
}

int child_main(const char* program, const fs::path& folder, const fs::path& figures) {
  const std::string p = program;
  if (p == "JEKOTA") return run_child<queries::Jekota>(folder, figures);
  if (p == "MIPOSE") return run_child<queries::Mipose>(folder, figures);
  if (p == "SOBEKI") return run_child<queries::Sobeki>(folder, figures);
  return run_child<queries::Nukemi>(folder, figures);
}

// Reads what the terminal is sent until it has been quiet for a moment.
void drain(int master) {
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 30) <= 0) return;
    char buf[16384];
    if (::read(master, buf, sizeof buf) <= 0) return;
  }
}

struct Run {
  const char* program;
  std::string lead;  // keys up to the list's first page
  int lead_keys;     // of them, the keys before the one that starts the list
  int pages;         // pages asked for, the list has more
};

std::vector<double> measure(const Run& run, const char* term, const fs::path& folder) {
  const fs::path figures = folder / (std::string(run.program) + ".ms");
  char self[4096];
  const ssize_t len = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) return {};
  self[len] = 0;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return {};
  if (pid == 0) {
    setenv("TERM", term, 1);
    execl(self, self, "--child", run.program, folder.c_str(), figures.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  drain(master);
  // "C" at the last pause leaves the program.
  const std::string keys = run.lead + std::string(static_cast<std::size_t>(run.pages), 'x') + "C";
  for (char k : keys) {
    if (::write(master, &k, 1) != 1) break;
    drain(master);
  }
  int status = 0;
  for (int i = 0; i < 200 && ::waitpid(pid, &status, WNOHANG) == 0; ++i) drain(master);
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, &status, 0);
  }
  ::close(master);
  std::vector<double> ms;
  std::ifstream in(figures);
  for (double m; in >> m;) ms.push_back(m);
  // The list's pages: from the key that starts it to the last page asked.
  if (static_cast<int>(ms.size()) > run.lead_keys) ms.erase(ms.begin(), ms.begin() + run.lead_keys);
  if (static_cast<int>(ms.size()) > run.pages + 1) ms.resize(static_cast<std::size_t>(run.pages + 1));
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) return child_main(argv[2], argv[3], argv[4]);
  const char* term = argc >= 2 ? argv[1] : "xterm-256color";
  const fs::path folder = bench::scratch_folder("pages");
  build_tender(folder);

  std::printf(
      "Key to page on the terminal, tender query lists over %ld requested supplies, 5 positions "
      "(TERM=%s, 80 x 25 pseudo-terminal)\n",
      supplies, term);
  const Run runs[] = {
      {"JEKOTA", "\r", 0, 60},
      {"MIPOSE", "\r", 0, 60},
      {"SOBEKI", "1\r", 1, 60},
      {"NUKEMI", "5\r", 1, 15},
  };
  for (const Run& run : runs) {
    auto ms = measure(run, term, folder);
    if (ms.empty()) {
      std::printf("  %s: not measured\n", run.program);
      continue;
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    std::printf("  %s: first page %.2f ms; every page median %.2f ms, 90th %.2f ms, max %.2f ms (%zu pages)\n",
                run.program, first, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), ms.size());
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
