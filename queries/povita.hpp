// POVITA: the requested quotation query, from the menu, the screen twin of
// the requested quotation report: every supply the current tender
// requests, with its quantity, the supply's last cost as its previous
// price, and the total at previous prices. It asks nothing: it lists at
// once and goes back to the menu when the user ends it. Reads files only.
#pragma once
#include <string>

#include "kits/catalogue/supply_slot_reader.hpp"
#include "queries/catalogue_query.hpp"
#include "queries/quotation_list.hpp"

namespace queries {

class Povita : public CatalogueQuery {
 public:
  using CatalogueQuery::CatalogueQuery;

  kits::SupplySlotReader records{*this};
  QuotationList quotation{*this};

  // ---- Shared variables ----
  std::string tender_number;
  double previous_price_total = 0;

  // The list from the first group-1 slot to the last, its closing lines
  // and the end-of-list wait; every way out sets leave_flag.
  void list_requested_supplies();

 private:
  void run_query() override { list_requested_supplies(); }
  // False when a capital "C" at a page pause ends the query.
  bool list_lines();
};

}  // namespace queries
