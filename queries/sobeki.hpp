// SOBEKI: the quotation by supplier query, from the menu: one tender
// position's quotation header, then every supply requested in the current
// tender at the price that position quoted, with the line amounts and the
// total quoted; another position after each list. Reads files only.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "queries/position_query.hpp"

namespace queries {

class Sobeki : public common::CommonRoutines {
 public:
  explicit Sobeki(pc::Platform& machine) : CommonRoutines(machine) {}

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  PositionQuery query{*this, quotation_by_supplier};
};

}  // namespace queries
