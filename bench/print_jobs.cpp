// The long print jobs at 1,000, 10,000 and 100,000 records, each beside its
// reference, in one run:
//
// - time: the real executable, started in an 80 x 25 pseudo-terminal with
//   the state block a hand-over gives it, runs five jobs; each is timed from
//   the printer box's "1" to the moment the printer file holds the job's
//   last byte (its size looked at every 0.5 ms or so, between reads of the
//   terminal), median of the five. The reference is
//   bench/reference_walk: the file the job walks (the catalogue, the tender
//   lines, the orders, the supplier file) read one record per read(), the
//   same number of bytes written in 100-byte writes, median of five runs.
//   The tender jobs read two more files a supply (the catalogue and the
//   inventory) that the reference does not.
// - screen: the bytes the terminal got from the "1" until the job's screen
//   was still, beside the minimum of the job's changes. The minimum comes
//   from the same job run headless: every screen the job brings to the
//   display, taken at the minimal bytes of its change (bench/
//   terminal_measure.hpp, the colours in force kept), where a change of the
//   progress figure counts only when its tenths change (at most 1,001
//   figures a job: more than a user can read) and the last screen always.
// - memory: the peak resident memory (VmHWM) of the executable after its
//   jobs, at each size.
//
// Prints figures; never fails. Noisy on a busy machine: run it alone.
//
//   bench_print_jobs [BIN_FOLDER] [--quick] [--only NAME]
//   (--quick: 1,000 and 10,000 only; --only: the jobs whose label starts so)
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/headless_runs.hpp"
#include "bench/system_pty.hpp"
#include "bench/terminal_measure.hpp"
#include "common/records/channels.hpp"
#include "common/records/shared_state.hpp"
#include "platform/cp437.hpp"
#include "platform/headless.hpp"
#include "platform/program.hpp"
#include "queries/qulave.hpp"
#include "reports/fuxelo.hpp"
#include "reports/hulike.hpp"
#include "reports/kivole.hpp"
#include "reports/mutaxe.hpp"
#include "reports/nebazu.hpp"
#include "reports/peliva.hpp"
#include "reports/tibogu.hpp"
#include "reports/vopeku.hpp"
#include "reports/wimalu.hpp"
#include "reports/zuneka.hpp"
#include "tools/fixture_builder.hpp"
#include "tools/headless_platform.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fixture::FileNames names() { return fixture::company_file_names("C:", "001"); }

// ---- The data ----

struct Size {
  const char* label;
  int subgroups, items;  // group 1: subgroups x items slots, item 0001 the title
  int suppliers;
  long records() const { return static_cast<long>(subgroups) * (items - 1); }
};
constexpr Size sizes[] = {{"1k", 2, 501, 1000}, {"10k", 10, 1001, 10000}, {"100k", 20, 5001, 32767}};

rec::SharedState shared_state(const Size& size) {
  rec::SharedState s;
  fixture::start_state(s, {.base_file_name = names().base_file_name(),
                           .company_name = "COMERCIALIZADORA DEMO SA",
                           .day = "05",
                           .month = "Ene",
                           .year = "27",
                           .work_date = "270105"});
  s.company_name_length = static_cast<float>(s.company_name.size());
  s.company_record_number = 1;
  s.gte_value = "0001";
  s.group_dimensions = {static_cast<float>(size.subgroups), static_cast<float>(size.items), 1, 1, 1, 1};
  return s;
}

// A catalogue of every slot in use, a tender requesting every supply with
// five positions quoting (each supply won by one of them in turn), the
// inventory, the suppliers and a registered order at every folio.
void build(const fs::path& folder, const Size& size) {
  fixture::DataFolder data{folder, names()};
  const std::array<int, 6> dims{size.subgroups, size.items, 1, 1, 1, 1};
  fixture::CatalogueSlots slots(dims);
  fixture::Tender tender;
  tender.number = "B-0001";
  tender.date = "270105";
  tender.suppliers = {2, 3, 4, 5, 6};
  tender.lines = static_cast<long>(size.subgroups) * size.items;
  tender.max_folios = static_cast<float>(size.records());
  tender.last_folio = static_cast<float>(size.records());
  for (int p = 1; p <= 5; ++p)
    tender.quotations.push_back({p, "Q" + std::to_string(p), "270106", "270120", "1", 30, {}});
  std::vector<rec::InventoryRecord> inventory(static_cast<std::size_t>(slots.total()));
  const char* words[] = {"TORNILLO", "TUERCA", "RONDANA", "CLAVO", "TAQUETE", "BISAGRA", "CANDADO", "CINTA", "LIJA"};
  long k = 0;
  char text[64];
  for (int sg = 1; sg <= size.subgroups; ++sg) {
    slots.title(1, sg, "SUBGRUPO " + std::to_string(sg));
    for (int n = 2; n <= size.items; ++n, ++k) {
      std::snprintf(text, sizeof text, "%s MODELO %05ld DEL SUBGRUPO %02d", words[(k * 7) % 9], (k * 7919) % 100000,
                    sg);
      const std::string code = slots.code_of(1, sg, n);
      slots.supply(code, text, "PZA", 10.0 + static_cast<double>(k % 900), "PZA", 1, "260715");
      const long s = slots.slot_of(code);
      tender.quantities.push_back({s, 1.0 + static_cast<double>(k % 40)});
      const int winner = static_cast<int>(k % 5) + 1;
      for (int p = 1; p <= 5; ++p)
        tender.quotations[static_cast<std::size_t>(p - 1)].prices.push_back(
            {s, p == winner ? 10.0 + static_cast<double>(k % 90) : 200.0 + p});
      auto& stock = inventory[static_cast<std::size_t>(s - 1)];
      stock.set(rec::InventoryRecord::last_cost, static_cast<double>(k % 500) / 3.0);
      stock.set(rec::InventoryRecord::iva_type, std::to_string(1 + k % 3));
    }
  }
  std::vector<fixture::Supplier> suppliers;
  for (int n = 1; n <= size.suppliers; ++n) {
    std::snprintf(text, sizeof text, "PROVEEDOR %05d DE %s", (n * 7919) % 100000, words[n % 9]);
    suppliers.push_back({n, text, "ING. JUAN PEREZ", "CALLE " + std::to_string(n), "MONTERREY, N.L.",
                         "(81) 8000-" + std::to_string(1000 + n % 9000), "(81) 8001-0000", "RFC-" + std::to_string(n),
                         30});
  }
  rec::CompanyRecord company;
  company.set(company.company_name, "COMERCIALIZADORA DEMO SA");
  company.set(company.iva_rates, 1, 15.0f);
  company.set(company.iva_rates, 2, 10.0f);
  company.set(company.exchange_rate, 3.1);
  company.set(company.max_supplier_number, static_cast<std::int16_t>(size.suppliers));
  std::vector<rec::PurchaseOrderRecord> orders;
  for (long folio = 1; folio <= size.records(); ++folio) {
    auto o = rec::PurchaseOrderRecord::empty();
    o.set(o.status, 0);
    o.set(o.tender_number, "B-0001");
    o.set(o.tender_date, "270105");
    o.set(o.quotation_number, "Q1");
    o.set(o.quotation_date, "270106");
    o.set(o.delivery_date, "270120");
    o.set(o.supplier_number, static_cast<std::int16_t>(1 + folio % size.suppliers));
    o.set(o.exchange_rate, 3.1);
    o.set(o.subtotal, 100.0 + static_cast<double>(folio % 1000));
    o.set(o.iva_amount, 15.0);
    o.set(o.registered_mark, "1");
    o.set(o.payment_days, static_cast<std::int16_t>(30));
    o.set(o.confirmation, "1");
    orders.push_back(o);
  }
  data.file_lists()
      .catalogue_control({dims[0], dims[1], dims[2], dims[3], dims[4], dims[5], 0, 0, 0, 0, 0, 0})
      .company(company)
      .supplier_set(suppliers, size.suppliers)
      .catalogue(slots.records())
      .inventory(inventory)
      .further_files()
      .tender(tender)
      .records(names().purchasing_file("AOC"), orders)
      .ioc();
}

// A DOS name of the data set as its file in the folder.
fs::path host_file(const fs::path& folder, std::string_view dos_name) {
  return folder / std::string(dos_name.substr(dos_name.find(':') + 1));
}

// ---- The jobs ----

using Factory = std::function<std::unique_ptr<common::CommonRoutines>(pc::Platform&)>;

template <typename P>
Factory make() {
  return [](pc::Platform& p) { return std::make_unique<P>(p); };
}

struct Job {
  const char* label;
  const char* program;  // the executable
  Factory factory;      // the same program, headless
  std::string dialog;   // the keys up to the printer box, as a terminal sends them
  // The reference's file (DOS name) and record length: the file the job
  // walks, read one record per read().
  std::vector<std::pair<std::string, int>> reads;
  int progress_col;    // the progress figure on row 23, from this column to its "%"
  bool prints = true;  // false: a query (memory only)
};

std::vector<Job> jobs() {
  const fixture::FileNames n = names();
  const std::pair<std::string, int> catalogue{n.catalogue_file(), 123}, lines{n.purchasing_file("COC"), 256},
      orders{n.purchasing_file("AOC"), 128}, suppliers{n.purchasing_file("POC"), 384};
  return {
      {"FUXELO catalogue, by number", "fuxelo", make<reports::Fuxelo>(), "0\r\r\r", {catalogue}, 70},
      {"PELIVA tender result, by number", "peliva", make<reports::Peliva>(), "0", {lines}, 70},
      {"KIVOLE orders, test print", "kivole", make<reports::Kivole>(), "\r00\r\r", {lines}, 68},
      {"MUTAXE form orders, test print", "mutaxe", make<reports::Mutaxe>(), "\r00\r\r", {lines}, 68},
      {"TIBOGU comparison, by number", "tibogu", make<reports::Tibogu>(), "0", {lines}, 70},
      {"NEBAZU requested, by number", "nebazu", make<reports::Nebazu>(), "01", {lines}, 70},
      {"ZUNEKA by supplier, position 1", "zuneka", make<reports::Zuneka>(), "10", {lines}, 68},
      {"WIMALU order list, every order", "wimalu", make<reports::Wimalu>(), "\r", {orders}, 70},
      {"VOPEKU supplier data, by number", "vopeku", make<reports::Vopeku>(), "NO", {suppliers}, 70},
      {"HULIKE telephones, by number", "hulike", make<reports::Hulike>(), "NO", {suppliers}, 70},
      {"QULAVE directory query, by number", "qulave", make<queries::Qulave>(), "NO", {suppliers}, 70, false},
  };
}

// Terminal bytes as a headless key script.
std::string script_of(std::string_view keys) {
  std::string s;
  for (char c : keys) s += c == '\r' ? std::string("{Enter}") : c == '{' ? std::string("{{") : std::string(1, c);
  return s;
}

// ---- The minimum, from the job run headless ----

struct Headless {
  bool ok = false;
  long minimum = 0;
  std::size_t printed = 0;
};

// The progress figure's text without its hundredths: what tells a change a
// user can read from one he cannot.
std::string readable_progress(const pc::Screen& s, int col) {
  std::string t = pc::row_text(s, 23, col, 80 - col + 1);
  const auto pct = t.find('%');
  if (pct == std::string::npos || pct == 0) return t;
  return t.substr(0, pct - 1);
}

bool differs_outside_progress(const pc::Screen& a, const pc::Screen& b, int col) {
  if (a.cursor_row != b.cursor_row || a.cursor_col != b.cursor_col || a.cursor_visible != b.cursor_visible) return true;
  for (int r = 1; r <= pc::screen_rows; ++r)
    for (int c = 1; c <= pc::screen_cols; ++c) {
      if (r == 23 && c >= col) continue;
      const auto i = pc::Screen::index(r, c);
      if (a.cells[i] != b.cells[i] || a.cells[i + 1] != b.cells[i + 1]) return true;
    }
  return false;
}

Headless headless_job(const fs::path& folder, const Size& size, const Job& job) {
  fixture::HeadlessPlatform m{folder};
  Headless h;
  if (fixture::open_kept_files(m.files, names()) != 0) return h;
  auto program = job.factory(m.platform);
  program->shared = shared_state(size);
  m.keys.type(script_of(job.dialog) + "1");
  std::optional<pc::Screen> needed, last;
  int in_force = -1;
  bool started = false;
  m.keys.on_present = [&](const pc::Screen& s) {
    if (m.keys.keys_left() > 0) {
      needed = s;
      return;
    }
    started = true;
    last = s;
    if (!needed) return;
    const bool counts = differs_outside_progress(*needed, s, job.progress_col) ||
                        readable_progress(*needed, job.progress_col) != readable_progress(s, job.progress_col);
    if (!counts) return;
    h.minimum += terminal_measure::minimal_bytes(*needed, s, in_force);
    needed = s;
  };
  try {
    program->run();
  } catch (const pc::KeyScriptExhausted&) {
  } catch (const pc::ProgramExit&) {}
  m.keys.on_present = nullptr;
  if (needed && last) h.minimum += terminal_measure::minimal_bytes(*needed, *last, in_force);
  h.printed = m.printer.bytes().size();
  h.ok = started && (h.printed > 0 || !job.prints);
  return h;
}

// ---- The executable in a pseudo-terminal ----

struct Run {
  bool ok = false;
  std::vector<double> ms;
  std::vector<long> screen_bytes;
  long peak_kb = 0;
};

// Size of the printer file.
long printer_bytes(const fs::path& folder) {
  struct stat st {};
  if (::stat((folder / "LPT1.PRN").c_str(), &st) != 0) return 0;
  return static_cast<long>(st.st_size);
}

long peak_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Reads until the terminal has been quiet for quiet_ms, or limit_ms passed;
// the bytes read.
long drain(int fd, int quiet_ms, int limit_ms) {
  long bytes = 0;
  char buf[65536];
  const auto give_up = Clock::now() + std::chrono::milliseconds(limit_ms);
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, quiet_ms);
    if (n > 0) {
      const ssize_t r = ::read(fd, buf, sizeof buf);
      if (r <= 0) return bytes;
      bytes += r;
    } else {
      return bytes;
    }
    if (Clock::now() > give_up) return bytes;
  }
}

// Reads the terminal, the child would stall on a full one, until the
// printer file holds `expected` bytes, its size looked at between reads and
// at least every 0.5 ms: the moment it did, or nothing when limit_ms passed
// first. `bytes` counts what the terminal got meanwhile.
std::optional<Clock::time_point> until_printed(int fd, const fs::path& folder, long expected, int limit_ms,
                                               long& bytes) {
  char buf[65536];
  const auto give_up = Clock::now() + std::chrono::milliseconds(limit_ms);
  for (;;) {
    if (printer_bytes(folder) >= expected) return Clock::now();
    if (Clock::now() > give_up) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    const timespec look{0, 500000};
    if (::ppoll(&p, 1, &look, nullptr) > 0) {
      const ssize_t r = ::read(fd, buf, sizeof buf);
      if (r > 0) bytes += r;
    }
  }
}

[[noreturn]] void exec_program(const fs::path& bin, const fs::path& folder, const Size& size, const Job& job) {
  if (::chdir(folder.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  setenv("COMPRAS_DATA", folder.c_str(), 1);
  setenv("COMPRAS_BIN", bin.c_str(), 1);
  setenv("COMPRAS_POLL_MS", "0", 1);
  const pc::Settings settings = pc::Settings::from_environment();
  pc::RecordFiles files{settings};
  if (fixture::open_kept_files(files, names()) != 0) _exit(125);
  pc::StateBlock block;
  block.shared_state = shared_state(size).encode();
  pc::HeadlessBackend none;
  const pc::Console blank{none};
  block.screen = blank.screen();
  block.channels = files.open_channels();
  pc::PosixProgramControl control{settings, files, nullptr, rec::channel::kept_open};
  std::string dos = "\\DUVANE\\" + std::string(job.program);
  for (char& c : dos) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  control.exec_system_program(dos, block);
  _exit(127);
}

Run pty_jobs(const fs::path& bin, const fs::path& folder, const Size& size, const Job& job, int count,
             std::size_t printed) {
  Run run;
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int fd = -1;
  const pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
  if (pid < 0) return run;
  if (pid == 0) exec_program(bin, folder, size, job);
  drain(fd, 300, 5000);
  run.ok = true;
  if (job.prints) {
    for (int j = 0; j < count; ++j) {
      if (::write(fd, job.dialog.data(), job.dialog.size()) < 0) break;
      drain(fd, 150, 5000);
      const long expected = printer_bytes(folder) + static_cast<long>(printed);
      const auto sent = Clock::now();
      if (::write(fd, "1", 1) != 1) break;
      long screen = 0;
      const auto done = until_printed(fd, folder, expected, 120000, screen);
      if (!done) {
        run.ok = false;
        break;
      }
      screen += drain(fd, 200, 120000);  // the job's last screens, until it is still
      run.ms.push_back(std::chrono::duration<double, std::milli>(*done - sent).count());
      run.screen_bytes.push_back(screen);
    }
  } else {
    // The list to its end: any key but "C" goes on at its pauses.
    if (::write(fd, job.dialog.data(), job.dialog.size()) < 0) run.ok = false;
    const std::string keys(64, 'x');
    for (int sent = 0; sent < size.suppliers / 15 + 10; sent += 64) {
      if (::write(fd, keys.data(), keys.size()) < 0) break;
      drain(fd, 5, 200);
    }
    drain(fd, 300, 30000);
  }
  run.peak_kb = peak_kb(pid);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fd);
  return run;
}

// ---- The reference ----

double reference_ms(const fs::path& bin, const fs::path& folder, const Job& job, std::size_t printed) {
  const fs::path ref = bin.parent_path() / "bench" / "reference_walk";
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    std::string command = ref.string() + " " + (folder / "REFERENCE.PRN").string() + " " + std::to_string(printed);
    for (const auto& [dos, length] : job.reads)
      command += " " + host_file(folder, dos).string() + ":" + std::to_string(length);
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return 0;
    double v = 0;
    if (std::fscanf(p, "%lf", &v) == 1) ms.push_back(v);
    ::pclose(p);
  }
  std::error_code ec;
  fs::remove(folder / "REFERENCE.PRN", ec);
  return ms.empty() ? 0 : bench::median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::string only;
  std::optional<fs::path> bin_arg;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    else bin_arg = argv[i];
  }
  const fs::path bin = bin_arg ? *bin_arg : system_pty::bin_folder(1, argv);
  if (!system_pty::programs_built(bin, {"fuxelo", "peliva", "kivole", "mutaxe", "tibogu", "nebazu", "zuneka", "wimalu",
                                        "vopeku", "hulike", "qulave"}))
    return 0;
  const fs::path ref = bin.parent_path() / "bench" / "reference_walk";
  if (!fs::exists(ref)) {
    std::printf("%s not found: build the benchmarks first\n", ref.c_str());
    return 0;
  }
  const fs::path root = fs::temp_directory_path() / ("compras-bench-print-jobs-" + std::to_string(::getpid()));
  const std::size_t size_count = quick ? 2 : 3;
  std::vector<fs::path> folders;
  for (std::size_t s = 0; s < size_count; ++s) {
    folders.push_back(root / sizes[s].label);
    build(folders.back(), sizes[s]);
  }
  const Size& big = sizes[size_count - 1];
  std::printf(
      "Print jobs over %ld records (suppliers: %d), from the printer box's \"1\" to the last printed byte;\n"
      "median of 5 jobs in one run of the executable, reference median of 5 runs. Peak memory: VmHWM.\n\n",
      big.records(), big.suppliers);
  std::printf("%-34s %9s %9s %6s | %9s %9s %6s | %8s %8s %8s\n", "job", "ms", "ref ms", "ratio", "screen B", "min B",
              "ratio", "MB 1k", "MB 10k", "MB big");
  for (const Job& job : jobs()) {
    if (std::string_view(job.label).substr(0, only.size()) != only) continue;
    std::array<double, 3> peak_mb{};
    Headless h;
    Run big_run;
    for (std::size_t s = 0; s < size_count; ++s) {
      const bool last = s + 1 == size_count;
      const Headless hs = headless_job(folders[s], sizes[s], job);
      if (!hs.ok) {
        std::printf("%-34s the headless job did not run at %s\n", job.label, sizes[s].label);
        continue;
      }
      const Run r = pty_jobs(bin, folders[s], sizes[s], job, last ? 5 : 1, hs.printed);
      peak_mb[s] = static_cast<double>(r.peak_kb) / 1024.0;
      if (last) {
        h = hs;
        big_run = r;
      }
      std::error_code ec;
      fs::remove(folders[s] / "LPT1.PRN", ec);
    }
    if (!job.prints) {
      std::printf("%-34s %9s %9s %6s | %9s %9s %6s | %8.1f %8.1f %8.1f\n", job.label, "-", "-", "-", "-", "-", "-",
                  peak_mb[0], peak_mb[1], peak_mb[2]);
      continue;
    }
    if (!big_run.ok || big_run.ms.empty()) {
      std::printf("%-34s the job did not finish in the terminal\n", job.label);
      continue;
    }
    const double ms = bench::median(big_run.ms);
    std::vector<double> bytes(big_run.screen_bytes.begin(), big_run.screen_bytes.end());
    const double screen = bench::median(bytes);
    const double ref_ms = reference_ms(bin, folders[size_count - 1], job, h.printed);
    std::printf("%-34s %9.1f %9.1f %6.2f | %9.0f %9ld %6.2f | %8.1f %8.1f %8.1f\n", job.label, ms, ref_ms,
                ref_ms > 0 ? ms / ref_ms : 0, screen, h.minimum,
                h.minimum > 0 ? screen / static_cast<double>(h.minimum) : 0, peak_mb[0], peak_mb[1], peak_mb[2]);
    std::fflush(stdout);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
