// Probe A: paints known texts and colours, opens channel 4 on a data file
// and writes a record, fills the shared state, and hands over to probe B
// (PROBE_END=fatal: ends on a refused file name instead; PROBE_KEYS: relays
// the keys typed ahead, see relay_keys).
#pragma once
#include <cstdlib>
#include <string>

#include "platform/cp437.hpp"
#include "tests/e2e/probes/probe_common.hpp"

namespace probes {

class ProbeA : public common::CommonRoutines {
 public:
  using CommonRoutines::CommonRoutines;

  void run() override {
    using namespace pc::literals;
    if (relay_keys(*this, "TECLAS A", "\\DUVANE\\PROBEB")) return;
    set_color_7_0();
    clear_screen();
    set_color(14, 4);
    print_at(2, 5, "SONDA A: pantalla de origen"_cp);
    set_color(30, 1);
    print_at(3, 5, "Año niño acción ░▒▓ ╔═╗"_cp);
    if (hops_left() >= 0) {
      // A screen as full as the menu's, so the benchmark paints every cell.
      set_color(1, 7);
      for (int row = 4; row <= 25; ++row) print_at(row, 1, std::string(row == 25 ? 79 : 80, '\xB1'));
    }
    set_color(7, 0);
    if (!is_open(4)) {
      open_or_create_file<ProbeRecord>(4, "SONDA.DAT");
      ProbeRecord record;
      record.set(record.text, "REGISTRO DE LA SONDA A");
      put_record(4, 1, record);
    }
    // Not a kept channel: the hand-over must close it.
    open_or_create_file<OtherRecord>(7, "OTRO.DAT");

    shared.company_name = "COMPAÑIA DE PRUEBA"_cp;
    shared.work_date = "261226";
    shared.header_year = "2026";
    shared.group_dimensions = {12, 5, 4, 3, 2, 6};
    locate(20, 40);
    refresh_screen();
    stamp("painted");

    if (hops_left() >= 0) {
      next_hop(*this, "\\DUVANE\\PROBEB");
      end_to_os();
    }
    if (const char* end = std::getenv("PROBE_END"); end && std::string(end) == "fatal") {
      // A name that would leave its folder: the error policy's fatal end.
      kill_file("..\\FUERA.DAT");
    }
    const char* next = std::getenv("PROBE_NEXT");
    const int e = hand_over(next ? next : "\\DUVANE\\PROBEB");
    print_at(22, 5, "NO SE PUEDE INICIAR, ERROR " + std::to_string(e));
    (void)wait_pc_key();
    end_to_os();
  }
};

}  // namespace probes
