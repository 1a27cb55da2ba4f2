// WUBENA: the peso/dollar exchange rate of the company record, which each
// registered order copies; from the menu. Opens no file of its own.
#pragma once
#include "common/records/sibling.hpp"
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"

namespace entry {

class Wubena : public common::CommonRoutines {
 public:
  explicit Wubena(pc::Platform& platform) : CommonRoutines(platform), files(*this) {}

  void run() override;

  kits::PurchasingFiles files;
  double exchange_rate = 0;

  void paint_exchange_rate_screen();
  void blank_exchange_rate_cell();
  void exchange_rate_dialog();

 private:
  void show_rate();
  // The rate written into the company record read afresh.
  void store_exchange_rate();
};

}  // namespace entry
