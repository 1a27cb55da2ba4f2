// The start and the end of the queries over the catalogue and the current
// tender (POVITA, SOBEKI, JEKOTA, MIPOSE, NUKEMI): the run-time error
// handler first, the leave flag at 0, the catalogue and the purchasing
// files opened; the program's query while the flag stays 0; then the text
// window over rows 1 to 24 and the files closed before the menu.
//
//   class Povita : public CatalogueQuery {
//     void run_query() override;   // sets leave_flag once the user leaves
//   };
#pragma once
#include "common/routines.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/files/purchasing_files.hpp"

namespace queries {

class CatalogueQuery : public common::CommonRoutines {
 public:
  using CommonRoutines::CommonRoutines;

  void run() final;

  kits::PurchasingFiles files{*this};
  kits::SuppliesCatalogue catalogue{*this};
  int leave_flag = 0;

 private:
  virtual void run_query() = 0;
};

}  // namespace queries
