// The supplier form: the screen of a supplier's general data that the
// supplier maintenance (KEFUNA) edits and the supplier data query (LEXUPA)
// browses. One piece for both; they differ only in the title.
//
//   SupplierForm form{routines, "Alta de proveedores"};
//   form.paint_supplier_screen();          // ends with blank_supplier_fields
//   routines.get_record(rec::channel::suppliers, n, form.supplier_record);
//   form.show_supplier_record();           // into the variables and the cells
#pragma once
#include <string>
#include <string_view>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"

namespace kits {

// The cells below the supplier number, in the order of the form.
enum class SupplierCell { name, attention, address_line1, address_line2, city, telephone, fax, rfc, payment_terms };
inline constexpr int supplier_cell_count = 9;

class SupplierForm {
 public:
  SupplierForm(common::CommonRoutines& routines, std::string_view title);

  // ---- The form's variables ----
  std::string form_name;           // 40
  std::string form_attention;      // 40
  std::string form_address;        // 80: row 11 shows characters 1-40, row 12 41-80
  std::string form_address_line1;  // the text last typed or read for row 11
  std::string form_address_line2;  // the same for row 12
  std::string form_city;           // 20
  std::string form_telephone;      // 20
  std::string form_fax;            // 20
  std::string form_rfc;            // 15
  int form_payment_days = 0;
  // 1 when the form holds a supplier read from the supplier file, 0 for one
  // being added.
  int form_loaded = 0;
  // The buffer of the supplier file (channel 25): the record last read.
  rec::SupplierRecord supplier_record = rec::SupplierRecord::empty();

  // The supplier number's own cell, 4 wide, yellow on red.
  static constexpr common::Cell supplier_number_cell{7, 17, 4, {14, 4}, common::whole_number_field};
  // A cell of the form in the colour it is edited in (1,7), with its field type.
  static common::Cell cell_of(SupplierCell cell);

  // The screen: header with the title, shaded work area, the labels, and
  // then blank_supplier_fields.
  void paint_supplier_screen();
  // Every cell blank (the number in 14,4, the rest in 15 on 0); the two
  // programs come back here whenever a supplier is finished with.
  void blank_supplier_fields();
  void blank_supplier_number_cell();
  void blank_cell(SupplierCell cell);  // in the colour in force

  // The texts to blanks of their widths and the payment days to 0.
  void clear_supplier_values();
  // The number with "####" in its cell in 14,4, then 7,0 and 15.
  void show_supplier_number(long number);

  // supplier_record into the variables (form_loaded = 1), then the cells.
  void show_supplier_record();
  void print_supplier_fields();
  // The cell's value as the form shows it, in the colour in force.
  void print_cell(SupplierCell cell);
  // Just before a cell is edited: its value in 1,7, then 7,0 and 15.
  void highlight_cell(SupplierCell cell);
  // What print_cell writes: the variable unchanged, the address halves of
  // form_address, the payment days with "###".
  std::string cell_text(SupplierCell cell) const;

  // A text typed into a cell becomes its value; a typed address line also
  // replaces its whole half of form_address, blank-padded.
  void take_typed_text(SupplierCell cell, std::string_view text);

 private:
  std::string& text_variable(SupplierCell cell);
  common::CommonRoutines& r_;
  std::string title_;
};

}  // namespace kits
