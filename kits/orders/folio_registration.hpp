// The folios of the purchase orders: the next folio after the last folio
// of the tender control record, and the registration of an order under it
// in the order file (record = folio). A registered order is a legal
// document of the buying company, so none may be lost or numbered twice:
//
// - The folio of a registered order is taken from the last folio read
//   afresh under the hold of the control record (several clerks may print
//   orders at once), and the order is written there, and then the last
//   folio, each synced to the disk, before the hold goes. Two copies
//   printing at once take consecutive folios; the control record only ever
//   names orders that are whole on the disk.
// - The order printer registers an order before the first of its lines
//   goes to the printer, so the folio printed on the order is always the
//   one it is registered under.
// - No folio is handed out past max_folios, the records the order file was
//   made with, nor under a limit that no enlargement writes (not a number,
//   infinite, past six digits): such an order is refused with nothing
//   written.
//
// A test print takes no hold and writes nothing: its folios advance in
// memory from the last folio the dialog read.
#pragma once
#include <string>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"

namespace kits {

class FolioRegistration {
 public:
  explicit FolioRegistration(common::CommonRoutines& routines) : r_(routines) {}

  // The folio of the order being printed (in a test print, advanced in
  // memory), its 6-digit text, and the limit last read.
  float current_folio = 0;
  std::string folio_text;
  float max_folios = 0;

  // The dialog's read: current_folio = last_folio of the control record,
  // and its limit.
  void read_last_folio();
  // Whether the folio after current_folio is still within max_folios.
  bool folio_available() const;

  // The test print's next folio: current_folio + 1, in memory.
  void advance_folio();
  // Registers `order` under the next folio: true, with current_folio and
  // folio_text that folio, when it was within max_folios; false with
  // nothing written when the order file is full.
  bool register_order(const rec::PurchaseOrderRecord& order);
  // The order registered last written again at its folio, synced: an order
  // whose sums on paper came out otherwise than when it was registered (a
  // quotation changed by another clerk in between) is stored as printed.
  void rewrite_order(const rec::PurchaseOrderRecord& order);

 private:
  void set_folio(float folio);
  common::CommonRoutines& r_;
};

}  // namespace kits
