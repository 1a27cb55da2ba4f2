// Probe B: shows what the hand-over brought (the screen of probe A stays
// under it), reads and writes the inherited channel 4 without opening it,
// lists the data files it holds open, waits for a key and ends (PROBE_KEYS:
// relays the keys typed ahead, see relay_keys).
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/cp437.hpp"
#include "tests/e2e/probes/probe_common.hpp"

namespace probes {

class ProbeB : public common::CommonRoutines {
 public:
  // A probe looks at the machine itself, to report what the hand-over brought.
  explicit ProbeB(pc::Platform& machine) : CommonRoutines(machine), machine_(machine) {}

  void run() override {
    using namespace pc::literals;
    if (relay_keys(*this, "TECLAS B", "\\DUVANE\\PROBEA")) return;
    const pc::Screen& received = machine_.console.screen();
    char attr[32];
    std::snprintf(attr, sizeof attr, "ATRIBUTO: %02X CURSOR: %d,%d", received.attr_at(2, 5), received.cursor_row,
                  received.cursor_col);

    ProbeRecord read;
    get_record(4, 1, read);
    const std::string record = read.get(read.text);
    ProbeRecord answer;
    answer.set(answer.text, "ESCRITO POR LA SONDA B");
    put_record(4, 2, answer);

    char dims[64];
    std::snprintf(dims, sizeof dims, "%g/%g", shared.group_dimensions[0], shared.group_dimensions[5]);
    set_color(15, 1);
    print_at(12, 5, "ESTADO: " + shared.company_name + "|" + shared.work_date + "|" + shared.header_year + "|" + dims);
    print_at(13, 5, "REGISTRO: " + record);
    print_at(14, 5, attr);
    print_at(15, 5, "ABIERTOS: " + open_data_files());
    refresh_screen();
    stamp("painted");

    if (hops_left() >= 0) {
      next_hop(*this, "\\DUVANE\\PROBEA");
      end_to_os();
    }
    print_at(17, 5, "Pulse una tecla");
    (void)wait_pc_key();
    end_to_os();
  }

 private:
  pc::Platform& machine_;
  // Names of the data files and state blocks among this process's open
  // descriptors: only what was meant to travel may have come along.
  std::string open_data_files() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path data = fs::weakly_canonical(machine_.settings.data_folder, ec);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
      std::error_code lec;
      const fs::path target = fs::read_symlink(entry.path(), lec);
      if (lec) continue;
      const std::string t = target.string();
      if (t.rfind("/memfd:", 0) == 0) names.push_back("MEMFD");
      else if (target.parent_path() == data) names.push_back(target.filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) {
      if (!out.empty()) out += ",";
      out += n;
    }
    return out.empty() ? "-" : out;
  }
};

}  // namespace probes
