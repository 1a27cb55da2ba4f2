// TOXAPU: sets the last folio, from which the next purchase order takes its
// folio (last folio + 1); from the menu.
#pragma once
#include <string>

#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"
#include "kits/tender/tender_control.hpp"

namespace entry {

class Toxapu : public common::CommonRoutines {
 public:
  explicit Toxapu(pc::Platform& machine) : CommonRoutines(machine), files(*this), control(*this) {}

  void run() override;

  kits::PurchasingFiles files;
  kits::TenderControl control;
  double last_folio = 0;
  double max_folios = 0;
  double new_folio = 0;
  std::string last_folio_text;
  std::string max_folios_text;

  void last_folio_dialog();

 private:
  void paint_folio_screen();
  void show_stored_folios();
  // The new last folio, written under the one read-modify-write of the
  // control record.
  void store_last_folio();
};

}  // namespace entry
