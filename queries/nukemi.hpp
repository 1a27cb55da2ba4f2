// NUKEMI: the current tender's awards query, from the menu: one tender
// position's quotation header, then the requested supplies that position
// wins under the award rule, at the winning price, with the line amounts and
// the total to order (without IVA). Reads files only.
#pragma once
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "queries/position_query.hpp"

namespace queries {

class Nukemi : public common::CommonRoutines {
 public:
  explicit Nukemi(pc::Platform& machine) : CommonRoutines(machine) {}

  void run() override;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  PositionQuery query{*this, current_tender_awards};
};

}  // namespace queries
