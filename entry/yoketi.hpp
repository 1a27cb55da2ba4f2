// YOKETI: creates the purchasing files in their empty form. Run by hand
// outside a run of the system: it takes the names from TORVAL.KLN and
// TORVAL.ZOT itself, asks nothing, and ends back at the operating system.
#pragma once
#include "common/records/sibling.hpp"
#include "common/records/startup_files.hpp"
#include "common/routines.hpp"
#include "kits/files/purchasing_files.hpp"

namespace entry {

class Yoketi : public common::CommonRoutines {
 public:
  explicit Yoketi(pc::Platform& machine) : CommonRoutines(machine), files(*this) {}

  void run() override;

  kits::PurchasingFiles files;
  rec::SupplyFileListRecord supply_file_list;
  rec::CatalogueControlRecord catalogue_control;
  rec::InventoryFileListRecord inventory_file_list;
  rec::SupplierStatusRecord supplier_list_record;
  long order_records = 10000;
  long tender_line_records = 0;
  long supplier_records = 0;

  void take_header_date();
  void paint_creation_screen();
  void read_supply_file_list();
  void open_inventory_files();
  void write_order_records();
  void write_tender_line_records();
  void write_supplier_records();
  void write_tender_control();
  void finish();
};

}  // namespace entry
