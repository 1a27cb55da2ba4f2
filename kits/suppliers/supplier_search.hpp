// The supplier search of every supplier number prompt: F8 opens a pop-up
// that lists, from index 090, the suppliers whose short name holds a typed
// text, with their numbers; the user reads the number and types it. Index
// and pop-up are the supplier rows of the name-index kit; this piece only
// binds the two and closes the index channel afterwards.
//
//   kits::SupplierSearch search{routines};          // a member of the program
//   ...
//   if (field_key == common::key::f8) {              // at the number prompt
//     search.start_supplier_search(supplier_limit, 9, 17);
//     continue;                                      // ask the number again
//   }
//
// The index is built and sorted at the first search of the run (progress on
// row 23) and only reopened by the later ones, so it lists the suppliers as
// they were at that first search.
#pragma once
#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/search_popup.hpp"

namespace kits {

class SupplierSearch {
 public:
  explicit SupplierSearch(common::CommonRoutines& routines)
      : index(routines, NameIndexKind::supplier_name), popup(routines, index, SearchKind::supplier), r_(routines) {}

  NameIndex index;    // index 090; index.index_ready is the run's "built" flag
  SearchPopup popup;  // its search_text, search_found and list_row

  // The pop-up with the search text typed at (row, col) - the caller's
  // name cell - over the supplier numbers 1 to supplier_limit: the
  // company's max_supplier_number as the caller last read it. The screen
  // comes back as it was; the index channel is closed.
  void start_supplier_search(long supplier_limit, int row, int col);

 private:
  common::CommonRoutines& r_;
};

}  // namespace kits
