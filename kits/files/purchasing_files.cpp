#include "kits/files/purchasing_files.hpp"

#include "common/records/purchasing.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {

constexpr std::size_t base_name_width = 12;

bool name_char(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// 1 to 8 name characters, optionally a dot and at most 3 more.
bool plain_8_3(std::string_view name) {
  const auto dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  if (stem.empty() || stem.size() > 8 || ext.size() > 3) return false;
  for (unsigned char c : stem)
    if (!name_char(c)) return false;
  for (unsigned char c : ext)
    if (!name_char(c)) return false;
  return true;
}

}  // namespace

bool PurchasingFiles::plain_base_name(std::string_view base) {
  if (base.size() < 8 || base.size() > base_name_width) return false;
  const auto drive = static_cast<unsigned char>(base[0]);
  if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')) || base[1] != ':') return false;
  for (std::size_t i = 5; i < 8; ++i)
    if (!name_char(static_cast<unsigned char>(base[i]))) return false;
  // Padding blanks only at the end.
  return plain_8_3(common::trim_right(base.substr(2)));
}

std::string PurchasingFiles::zot_file_name(std::string_view base, std::string_view kind) {
  std::string name(base.substr(0, 2));
  name += kind;
  name += base.substr(5, 3);
  name += ".ZOT";
  return name;
}

std::string PurchasingFiles::supplies_file_name(std::string_view base) {
  std::string name(base.substr(0, 2));
  name += "INS";
  name += base.substr(5, 3);
  name += ".KLN";
  return name;
}

std::string PurchasingFiles::index_file_name(std::string_view base, std::string_view tag) {
  std::string name(base.substr(0, 2));
  name += tag;
  name += common::trim_right(base.substr(5, 7));
  return name;
}

void PurchasingFiles::check_base_name(std::string_view base, std::string_view source) {
  if (plain_base_name(base)) return;
  std::string text = "Nombre de archivo invalido en "_cp;
  text += source;
  text += ". Llame a TORVAL."_cp;
  routines_.fatal_message(text);
}

const std::string& PurchasingFiles::checked_base_name() {
  check_base_name(routines_.shared.base_file_name, "TORVAL.ZOT");
  return routines_.shared.base_file_name;
}

void PurchasingFiles::open_purchasing_files() { open_files(routines_.shared.base_file_name, "TORVAL.ZOT", false); }

void PurchasingFiles::create_purchasing_files_from(std::string_view base, std::string_view source) {
  open_files(base, source, true);
}

void PurchasingFiles::open_files(std::string_view base, std::string_view source, bool create) {
  check_base_name(base, source);
  order_file_name = zot_file_name(base, "AOC");
  tender_line_file_name = zot_file_name(base, "COC");
  supplier_file_name = zot_file_name(base, "POC");
  ioc_file_name = zot_file_name(base, "IOC");
  tender_control_file_name = zot_file_name(base, "TOC");
  auto& r = routines_;
  if (create) {
    r.open_or_create_file<rec::PurchaseOrderRecord>(rec::channel::orders, order_file_name);
    r.open_or_create_file<rec::TenderLineRecord>(rec::channel::tender_lines, tender_line_file_name);
    r.open_or_create_file<rec::SupplierRecord>(rec::channel::suppliers, supplier_file_name);
    r.open_or_create_file<rec::TenderControlRecord>(rec::channel::tender_control, tender_control_file_name);
  } else {
    r.open_file<rec::PurchaseOrderRecord>(rec::channel::orders, order_file_name);
    r.open_file<rec::TenderLineRecord>(rec::channel::tender_lines, tender_line_file_name);
    r.open_file<rec::SupplierRecord>(rec::channel::suppliers, supplier_file_name);
    r.open_file<rec::TenderControlRecord>(rec::channel::tender_control, tender_control_file_name);
  }
  // No program reads or writes IOC; a missing one is made, as it always
  // was, once the other four are known to be there.
  r.open_or_create_file<rec::IocRecord>(rec::channel::ioc, ioc_file_name);
}

std::string PurchasingFiles::supplies_file_name() { return supplies_file_name(checked_base_name()); }

std::string PurchasingFiles::index_file_name(std::string_view tag) { return index_file_name(checked_base_name(), tag); }

void PurchasingFiles::delete_index_file(std::string_view tag) { routines_.kill_file(index_file_name(tag)); }

void PurchasingFiles::end_program() {
  auto& r = routines_;
  if (r.is_open(rec::channel::catalogue)) r.close_file(rec::channel::catalogue);
  for (int ch = rec::channel::orders; ch <= rec::channel::tender_control; ++ch) r.close_file(ch);
  for (int ch : {rec::channel::group_index, rec::channel::index})
    if (r.is_open(ch)) r.close_file(ch);
  r.print_at(23, 2, "FAVOR DE ESPERAR...");
  // hand_over returns only when the menu cannot be started.
  (void)r.hand_over("\\DUVANE\\BETUXA");
  r.show_not_found();
  r.fatal_end("No existe... \\DUVANE\\BETUXA");
}

}  // namespace kits
