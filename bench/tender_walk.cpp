// The steps of the tender request (TAMEZU) and of the quotation capture
// (YAMUPE) with a 2,000-supply group-1 catalogue, with the real executables
// in an 80 x 25 pseudo-terminal, reached from the menu as a user would.
// A step is timed from its key to the last byte of the screen it paints:
//   request: the seven digits of a code to its supply line painted, and
//            the quantity's Enter to the next code question;
//   capture: Enter at a price to the next requested supply painted, with
//            requests every 10th slot and, in a second set, every 100th.
// Prints figures; never fails.
//
//   bench_tender_walk [BIN_FOLDER]   (default: ../bin beside this benchmark)
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/records/supply.hpp"
#include "tools/fixture_builder.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int quiet_ms = 60;
constexpr int subgroups = 40, items = 50;  // 2,000 group-1 slots
constexpr int suppliers = 20;

Clock::time_point read_until_quiet(int fd, Clock::time_point since, int limit_ms = 5000) {
  Clock::time_point last = since;
  const auto give_up = since + std::chrono::milliseconds(limit_ms);
  char buf[8192];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, quiet_ms) <= 0) return last;
    if (::read(fd, buf, sizeof buf) <= 0) return last;
    last = Clock::now();
    if (last > give_up) return last;
  }
}

void send(int fd, std::string_view keys) { [[maybe_unused]] auto w = ::write(fd, keys.data(), keys.size()); }

double timed(int fd, std::string_view keys) {
  const auto t0 = Clock::now();
  send(fd, keys);
  return std::chrono::duration<double, std::milli>(read_until_quiet(fd, t0) - t0).count();
}

std::string exe_name(pid_t pid) {
  std::error_code ec;
  return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename().string();
}

void report(const char* label, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("%-44s no successful step\n", label);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-44s median %6.2f ms  p90 %6.2f  max %6.2f  (%zu steps; target under 5 ms)\n", label,
              ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), ms.size());
}

std::string code_of(int subgroup, int item) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "1%02d%04d", subgroup, item);
  return buf;
}

// Company 001 on drive C: with the large catalogue; a request of every
// `every`-th slot.
void build_folder(const fs::path& folder, int every) {
  fixture::DataFolder data{folder, fixture::company_file_names("C:", "001")};
  rec::CompanyRecord company;
  company.set(company.access_key, "1234");
  company.set(company.company_name, "BENCH");
  company.set(company.reserved_e, "");
  company.set(company.exchange_rate, 3.1);
  company.set(company.supplier_count, suppliers);
  company.set(company.max_supplier_number, suppliers);
  std::vector<rec::SupplierStatusRecord> list;
  for (int n = 1; n <= suppliers; ++n) {
    auto r = rec::SupplierStatusRecord::empty();
    r.set(r.status, 0);
    r.set(r.short_name, "PROVEEDOR " + std::to_string(n));
    if (n == 1) r.set(r.record_count, suppliers);
    list.push_back(r);
  }
  std::vector<rec::SupplyRecord> catalogue;
  std::vector<rec::InventoryRecord> inventory;
  for (int g = 1; g <= 3; ++g) {
    const int s_count = g == 1 ? subgroups : 1, i_count = g == 1 ? items : 2;
    for (int s = 1; s <= s_count; ++s)
      for (int i = 1; i <= i_count; ++i) {
        char code[48];
        std::snprintf(code, sizeof code, "%d%02d%04d", g, s, i);
        auto r = rec::SupplyRecord::free_slot(code);
        r.set(r.status, 0);
        r.set(r.description, "INSUMO DE PRUEBA " + std::string(code));
        r.set(r.purchase_unit, "PZA");
        r.set(r.purchase_price, 10.0 + i);
        catalogue.push_back(r);
        rec::InventoryRecord inv;
        inv.set(inv.last_cost, 9.5 + i);
        inv.set(inv.last_cost_date, "261101");
        inv.set(inv.iva_type, "1");
        inventory.push_back(inv);
      }
  }
  data.file_lists()
      .catalogue_control({subgroups, items, 1, 2, 1, 2, 0, 0, 0, 0, 0, 0}, "CATALOGO")
      .company(company)
      .supplier_list(list)
      .further_files()
      .small_files()
      .catalogue(catalogue)
      .inventory(inventory)
      .created_purchasing_files();
  fixture::Tender t;
  t.number = "BENCH1";
  t.date = "261201";
  t.suppliers = {2, 3, 4, 5, 6};
  t.lines = subgroups * items;
  for (long slot = every; slot <= t.lines; slot += every) t.quantities.emplace_back(slot, 5.0);
  data.tender(t);
}

struct Session {
  int fd = -1;
  pid_t pid = -1;
  bool start(const fs::path& bin, const fs::path& data) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid = forkpty(&fd, nullptr, nullptr, &ws);
    if (pid < 0) return false;
    if (pid == 0) {
      if (::chdir(data.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      setenv("COMPRAS_DATA", data.c_str(), 1);
      setenv("COMPRAS_BIN", bin.c_str(), 1);
      setenv("COMPRAS_POLL_MS", "0", 1);
      const std::string duvane = (bin / "duvane").string();
      execl(duvane.c_str(), duvane.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    read_until_quiet(fd, Clock::now());
    send(fd, "1234");
    read_until_quiet(fd, Clock::now());
    send(fd, "\r");
    read_until_quiet(fd, Clock::now());
    return exe_name(pid) == "betuxa";
  }
  // The menu's 1) Alta, Bajas y Modif, 3) Concurso, then the entry.
  bool open(char entry, const char* expected) {
    send(fd, "13");
    read_until_quiet(fd, Clock::now());
    send(fd, std::string(1, entry));
    read_until_quiet(fd, Clock::now());
    return exe_name(pid) == expected;
  }
  ~Session() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
    if (fd >= 0) ::close(fd);
  }
};

// What the steps wrote, to show they were the steps meant.
void count_written(const fs::path& data, const char* what) {
  fixture::DataFolder folder{data, fixture::company_file_names("C:", "001")};
  int quantities = 0, prices = 0;
  for (const auto& line : folder.read<rec::TenderLineRecord>("C:COC001.ZOT")) {
    quantities += line.get(line.requested_quantity) != 0;
    prices += line.get(line.quoted_price, 1) == 12.5;
  }
  std::printf("  (%s: %d lines requested, %d priced 12.50 at position 1)\n", what, quantities, prices);
}

void request_steps(const fs::path& bin, const fs::path& data) {
  Session s;
  if (!s.start(bin, data) || !s.open('2', "tamezu")) {
    std::printf("the tender request was not reached\n");
    return;
  }
  // Start question: another key; reference and date kept.
  for (const char* k : {"x", "\r", "\r"}) {
    send(s.fd, k);
    read_until_quiet(s.fd, Clock::now());
  }
  std::vector<double> shown, written;
  for (int n = 0; n < 60; ++n) {
    const int subgroup = 1 + (n * 7) % subgroups, item = 2 + (n * 13) % (items - 1);
    shown.push_back(timed(s.fd, code_of(subgroup, item)));
    written.push_back(timed(s.fd, "5\r"));
  }
  report("request: code typed -> supply line painted", shown);
  report("request: quantity Enter -> next code question", written);
  count_written(data, "after the request");
}

void capture_steps(const fs::path& bin, const fs::path& data, int every) {
  Session s;
  if (!s.start(bin, data) || !s.open('3', "yamupe")) {
    std::printf("the quotation capture was not reached\n");
    return;
  }
  // Position 1, the header kept: the walk shows the first supply.
  for (const char* k : {"1", "\r", "\r", "\r", "\r", "\r"}) {
    send(s.fd, k);
    read_until_quiet(s.fd, Clock::now());
  }
  std::vector<double> steps;
  const int requested = subgroups * items / every;
  for (int n = 0; n < std::min(requested - 1, 60); ++n) steps.push_back(timed(s.fd, n % 2 ? "\r" : "12.5\r"));
  char label[64];
  std::snprintf(label, sizeof label, "capture: price Enter -> next (every %d slots)", every);
  report(label, steps);
  count_written(data, "after the capture");
}

}  // namespace

int main(int argc, char** argv) {
  fs::path bin;
  if (argc >= 2) {
    bin = argv[1];
  } else {
    std::error_code ec;
    bin = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin";
  }
  for (const char* p : {"duvane", "betuxa", "tamezu", "yamupe"})
    if (!fs::exists(bin / p)) {
      std::printf("%s not found in %s: build the programs first\n", p, bin.c_str());
      return 0;
    }
  std::printf("tender request and capture, %d group-1 supplies\n", subgroups * items);
  for (int every : {10, 100}) {
    char tmpl[] = "/tmp/bench-tender-XXXXXX";
    if (!::mkdtemp(tmpl)) return 0;
    const fs::path data = tmpl;
    try {
      build_folder(data, every);
    } catch (const std::exception& e) {
      std::printf("cannot build the data folder: %s\n", e.what());
      return 0;
    }
    if (every == 10) request_steps(bin, data);
    capture_steps(bin, data, every);
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  std::printf("(timed to the last byte drawn; the %d ms of quiet that shows a screen is complete are not counted)\n",
              quiet_ms);
  return 0;
}
