// ZEPALU: the tender-supplier box built alone, run by hand. It opens no
// file and needs no state from a previous program: it draws the box's
// second layout with every position empty, waits for a key and ends.
#pragma once
#include "common/routines.hpp"
#include "kits/tender/tender_supplier_box.hpp"

namespace entry {

class Zepalu : public common::CommonRoutines {
 public:
  explicit Zepalu(pc::Platform& machine)
      : CommonRoutines(machine), box(*this, kits::TenderSupplierBox::Layout::Standalone) {}

  void run() override;

  kits::TenderSupplierBox box;
};

}  // namespace entry
