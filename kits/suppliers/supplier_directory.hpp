// The supplier directory as the two directory reports and the directory
// query walk it: the order question, index 084 (the name-index builder's
// "084" row, built and sorted at the first use by name in a run and kept
// open on channel 22), and the supplier of each step of the walk, in
// supplier-number order or in name order.
//
//   kits::SupplierDirectory directory{*this};
//   while (directory.ask_supplier_directory_order()) {   // false: Esc
//     directory.count_directory();                       // builds 084 for "SI"
//     directory.start_walk();
//     for (long k = 1; k <= directory.directory_count; ++k)
//       if (directory.directory_supplier(k)) ... directory.supplier ...
//   }
#pragma once
#include <string>
#include <vector>

#include "common/record_blocks.hpp"
#include "common/records/channels.hpp"
#include "common/records/purchasing.hpp"
#include "common/records/sibling.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"

namespace kits {

class SupplierDirectory {
 public:
  explicit SupplierDirectory(common::CommonRoutines& routines)
      : index(routines, kits::NameIndexKind::supplier_directory),
        r_(routines),
        walk_list_(routines, rec::channel::supplier_list),
        walk_data_(routines, rec::channel::suppliers) {}

  // ---- Shared variables ----
  std::string directory_order;     // "SI" (by name) or "NO" (by number)
  long directory_count = 0;        // the steps of the walk
  long directory_index_count = 0;  // the entries the builder wrote into 084
  long directory_suppliers_printed = 0;
  long supplier_limit = 0;       // the company's max_supplier_number, read at the count and at the start of a walk
  rec::SupplierRecord supplier;  // the supplier of the last step that has one
  long supplier_number = 0;
  kits::NameIndex index;

  // The screen "Directorio proveedores" and the question "ORDENADO POR
  // NOMBRE": "SI", "NO" or Enter for "SI"; anything else is "Invalido..."
  // and the question again. False on Esc.
  bool ask_supplier_directory_order();
  // The company record read; by name the index built (once in a run) and
  // directory_count its entries, by number supplier_limit.
  void count_directory();
  // Index 084 from the supplier list and the purchasing data, with its
  // notices on row 23, at most once in a run.
  void build_supplier_directory_index();
  // Before a walk: the printed count at 0, supplier_limit read, and the
  // suppliers as they stand now.
  void start_walk();
  // The supplier of step k into `supplier` and `supplier_number`: by name
  // the number of index entry k, by number k itself. False when the step
  // has none: a number outside 1 to supplier_limit, or free in the list.
  bool directory_supplier(long k);

 private:
  bool by_name() const { return directory_order == "SI"; }
  void paint_directory_screen();
  common::CommonRoutines& r_;
  // The supplier list and the purchasing data of the walk, numbers 1 to
  // supplier_limit (no further than the list goes), read a block at a time as
  // the walk reaches them: in number order the block it is in, in name
  // order the last few blocks it jumped to.
  long listed_ = 0;
  common::RecordBlocks<rec::SupplierStatusRecord> walk_list_;
  common::RecordBlocks<rec::SupplierRecord> walk_data_;
};

}  // namespace kits
