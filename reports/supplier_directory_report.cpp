#include "reports/supplier_directory_report.hpp"

#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace reports {

using namespace pc::literals;
namespace mode = common::print_mode;

namespace {
constexpr auto general_data_caption =
    "│ NUM│    NOMBRE DEL PROVEEDOR / DOMICILIO    │    ATENCION A o CONTACTO / COLONIA     │ TELEFONO / CIUDAD  │  FAX / R.F.C.  CP  │"_cp;
constexpr auto telephone_caption =
    "│ NUM│         NOMBRE DEL PROVEEDOR           │         ATENCION A o CONTACTO          │      TELEFON       │        FAX         │"_cp;
// The cells of 4, 40, 40, 20 and 20 make 124 characters, and six vertical bars bring the line to
// 130, the same width box_rule produces. A caption of another length would stand out of line with
// its rules.
static_assert(general_data_caption.size() == 130 && telephone_caption.size() == 130);

// The top and bottom of the box head: cells of 4, 40, 40, 20 and 20.
std::string box_rule(std::string_view left, std::string_view fill, std::string_view joint, std::string_view right) {
  std::string out(left);
  const int cells[] = {4, 40, 40, 20, 20};
  for (std::size_t i = 0; i < 5; ++i) {
    if (i > 0) out += joint;
    out += common::repeat(fill, cells[i]);
  }
  out += right;
  return out;
}
}  // namespace

void DirectoryReportProgram::run() {
  install_error_handler();
  files.open_purchasing_files();
  report.run_directory_dialog();
  files.end_program();
}

const SupplierDirectoryReport::Table& SupplierDirectoryReport::table_of(DirectoryReport which) {
  static constexpr Table tables[] = {
      {general_data_caption, true},
      {telephone_caption, false},
  };
  // The enum value is the row index, so the rows must stay in the enum's order.
  return tables[static_cast<std::size_t>(which)];
}

SupplierDirectoryReport::SupplierDirectoryReport(common::CommonRoutines& routines, DirectoryReport which)
    : directory(routines), pages(routines), job(routines), r_(routines), table_(table_of(which)) {
  pages.heading = {kits::heading::supplier_directory,
                   {},
                   {box_rule("╒"_cp, "═"_cp, "╤"_cp, "╕"_cp), std::string(table_.caption),
                    box_rule("└"_cp, "─"_cp, "┴"_cp, "┘"_cp)}};
}

void SupplierDirectoryReport::run_directory_dialog() {
  while (directory.ask_supplier_directory_order()) {
    // Any reply but 1 goes back to the order question before the directory is counted, so no index
    // is built for a report that will not print.
    if (!job.printer_ready()) continue;
    directory.count_directory();
    r_.notice_printing();
    print_supplier_directory();
  }
}

void SupplierDirectoryReport::load_supplier_print_fields() {
  const rec::SupplierRecord& s = directory.supplier;
  print_name = s.get(s.name);
  print_contact = s.get(s.contact);
  const std::string address = s.get(s.address);
  // The 80 characters of address are split in two: 1 to 40 go under the name column and 41 to 80
  // under the contact column.
  print_address_1 = common::mid(address, 1, 40);
  print_address_2 = common::mid(address, 41, 40);
  print_city = s.get(s.city);
  print_telephone = s.get(s.telephone);
  print_fax = s.get(s.fax);
  print_rfc = s.get(s.rfc);
  print_payment_days = s.get(s.payment_days);
}

// A cancelled run ends as a finished one, with the total of what it printed.
void SupplierDirectoryReport::print_supplier_directory() {
  job.print_in_blocks();
  pages.start_report_run();
  directory.start_walk();
  for (long k = 1; k <= directory.directory_count; ++k) {
    job.show_print_progress(k, directory.directory_count);
    if (job.cancelled_at_pause()) break;
    if (!directory.directory_supplier(k)) continue;
    load_supplier_print_fields();
    pages.advance_report_line();
    print_supplier_lines();
    ++directory.directory_suppliers_printed;
  }
  if (directory.directory_suppliers_printed > 0) {
    pages.line.mode(mode::condensed).end();
    pages.line.number_at(7, "TOTAL: #### PROVEEDORES", static_cast<double>(directory.directory_suppliers_printed))
        .end();
    pages.fill_report_end();
  }
  job.end_print_job();
}

// The second line stands one paper position left of the first line's
// cells, as it always has.
void SupplierDirectoryReport::print_supplier_lines() {
  pages.line.mode(mode::condensed).number_at(3, "####", static_cast<double>(directory.supplier_number));
  pages.line.text_at(8, print_name)
      .text_at(49, print_contact)
      .text_at(90, print_telephone)
      .text_at(111, print_fax)
      .end();
  if (!table_.address_line) return;
  pages.line.mode(mode::condensed).text_at(7, print_address_1).text_at(48, print_address_2).text_at(89, print_city);
  pages.line.text_at(110, print_rfc).number_at(127, "###", print_payment_days).end();
}

}  // namespace reports
