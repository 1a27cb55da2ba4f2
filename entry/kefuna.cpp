#include "entry/kefuna.hpp"

#include <array>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace entry {

using namespace pc::literals;

namespace {

constexpr auto number_help = " Indique 0000 para número autoasignado.  F8 para consulta"_cp;
constexpr auto delete_help = " Si indica 1, el proveedor será borrado. Enter=modificar. ESC=regresar"_cp;
// The answer to "<1> baja", in the normal colours.
constexpr common::Cell delete_cell{7, 23, 1, {15, 0}, common::whole_number_field};

struct FieldPrompt {
  kits::SupplierCell cell;
  std::string_view help;
};

constexpr auto name_help = " Nombre del proveedor.  ESC para regresar. "_cp;
constexpr auto attention_help = " Atención a, o contacto con el proveedor. "_cp;
constexpr auto address_help = " Dirección del proveedor. "_cp;
constexpr auto city_help = " Ciudad del proveedor. "_cp;
constexpr auto telephone_help = " Teléfono del proveedor. "_cp;
constexpr auto fax_help = " Fax del proveedor. "_cp;
constexpr auto rfc_help = " Registro federal de contribuyentes del proveedor. "_cp;
constexpr auto payment_help = " Condiciones de pago del proveedor.  0=contado, >0 credito nnn dias. "_cp;

constexpr std::array<FieldPrompt, kits::supplier_cell_count> field_prompts{{
    {kits::SupplierCell::name, name_help},
    {kits::SupplierCell::attention, attention_help},
    {kits::SupplierCell::address_line1, address_help},
    {kits::SupplierCell::address_line2, address_help},
    {kits::SupplierCell::city, city_help},
    {kits::SupplierCell::telephone, telephone_help},
    {kits::SupplierCell::fax, fax_help},
    {kits::SupplierCell::rfc, rfc_help},
    {kits::SupplierCell::payment_terms, payment_help},
}};

constexpr int highest_payment_days = 999;

}  // namespace

Kefuna::Kefuna(pc::Platform& machine)
    : CommonRoutines(machine), files(*this), form(*this, "Alta de proveedores"), search(*this), company(*this) {}

void Kefuna::run() {
  files.open_purchasing_files();
  form.paint_supplier_screen();
  while (supplier_dialog()) form.blank_supplier_fields();
  files.end_program();
}

// Returns false only for ESC at the number prompt. A refused number, a deletion and an abandoned
// form all return true, so run blanks the fields and asks for the next supplier.
bool Kefuna::supplier_dialog() {
  start_number_prompt();
  if (!ask_supplier_number()) return false;
  for (;;) {
    form.show_supplier_number(supplier_number);
    // Also catches the 0 that first_free_number returns when no number is free. It must stay ahead
    // of the read, which uses the number as a record number.
    if (supplier_number < 1 || supplier_number > supplier_limit) {
      show_invalid();
      return true;
    }
    get_record(rec::channel::supplier_list, supplier_number, supplier_status);
    // A number "0000" gave that another clerk has taken since: the next one.
    if (!number_assigned || supplier_status.get(supplier_status.status) == rec::SupplierStatusRecord::free_status)
      break;
    supplier_number = first_free_number();
  }
  get_record(rec::channel::suppliers, supplier_number, form.supplier_record);
  if (supplier_status.get(supplier_status.status) == rec::SupplierStatusRecord::free_status) {
    // With 0 here the write counts as an add, which store_supplier refuses if the number is in use
    // by then.
    form.form_loaded = 0;
  } else {
    form.show_supplier_record();
    switch (ask_delete()) {
      case DeleteAnswer::back:
        return true;
      case DeleteAnswer::delete_supplier:
        delete_supplier();
        return true;
      case DeleteAnswer::change:
        break;
    }
  }
  if (ask_supplier_fields()) write_supplier();
  return true;
}

void Kefuna::start_number_prompt() {
  form.clear_supplier_values();
  supplier_limit = company.read_supplier_limit();
  form.form_loaded = 0;
  number_assigned = false;
}

bool Kefuna::ask_supplier_number() {
  for (;;) {
    ask_with_help(form.supplier_number_cell, number_help);
    normal_colours();
    if (field_key == common::key::f8) {
      search.start_supplier_search(supplier_limit, 9, 17);
      continue;
    }
    if (field_key == common::key::esc) return false;
    break;
  }
  if (field_text == "0000") {
    number_assigned = true;
    supplier_number = first_free_number();
  } else {
    supplier_number = static_cast<long>(common::numeric_value(field_text));
  }
  return true;
}

// Gives the lowest free number: with 1 and 2 in use and 3 free, it returns 3. The result is 0 when
// all are taken. No hold is taken here, so the number is only a candidate until store_supplier
// checks it again.
long Kefuna::first_free_number() {
  rec::SupplierStatusRecord r;
  for (long n = 1; n <= supplier_limit; ++n) {
    get_record(rec::channel::supplier_list, n, r);
    if (r.get(r.status) == rec::SupplierStatusRecord::free_status) return n;
  }
  return 0;
}

Kefuna::DeleteAnswer Kefuna::ask_delete() {
  ask_delete_question(delete_cell, delete_help);
  if (field_key == common::key::esc) return DeleteAnswer::back;
  return field_text == "1" ? DeleteAnswer::delete_supplier : DeleteAnswer::change;
}

// Every write reads its record again just before, under the holds of the
// company record, the supplier-list record of the number and the supplier
// record, all taken before the first write: what others wrote since the
// number prompt stays (a quotation header, the sibling system's fields),
// another clerk cannot change the number's status or the count in between,
// and a hold refused ends the program before anything is written.
void Kefuna::delete_supplier() {
  ring_bell();
  const common::RecordHold count_hold{*this, rec::channel::company, static_cast<long>(shared.company_record_number)};
  const common::RecordHold list_hold{*this, rec::channel::supplier_list, supplier_number};
  const common::RecordHold supplier_hold{*this, rec::channel::suppliers, supplier_number};
  get_record(rec::channel::supplier_list, supplier_number, supplier_status);
  // Taken before the status is overwritten below. If another clerk has already deleted the
  // supplier, the count is not lowered a second time.
  const bool was_in_use = supplier_status.get(supplier_status.status) != rec::SupplierStatusRecord::free_status;

  // The record is marked free and blanked rather than removed, so first_free_number can hand its
  // number out again. Fields not named here keep what was just read.
  update_record<rec::SupplierRecord>(rec::channel::suppliers, supplier_number, [](rec::SupplierRecord& s) {
    s.set(s.status, rec::SupplierStatusRecord::free_status);
    for (const rec::Text& f : {s.name, s.contact, s.address, s.city, s.telephone, s.fax, s.rfc, s.supplier_spare_text})
      s.set(f, "");
    s.set(s.payment_days, 0);
  });

  rec::SupplierStatusRecord& l = supplier_status;
  l.set(l.status, rec::SupplierStatusRecord::free_status);
  l.set(l.short_name, "");
  l.set(l.list_reserved_text, "");
  l.fill(l.period_totals, 0.0);
  put_record(rec::channel::supplier_list, supplier_number, l);
  if (was_in_use) change_supplier_count(-1);
}

bool Kefuna::ask_supplier_fields() {
  int step = 0;
  for (;;) {
    if (step < 0) return false;
    if (step < kits::supplier_cell_count) {
      step += ask_field(field_prompts[static_cast<std::size_t>(step)].cell) ? 1 : -1;
      continue;
    }
    ask_transmit();
    while (reply_key != common::key::esc && reply_key != "C" && reply_key != "1") {
      ring_bell();
      ask_transmit();
    }
    if (reply_key == common::key::esc) {
      step = kits::supplier_cell_count - 1;
      continue;
    }
    return reply_key == "1";
  }
}

bool Kefuna::ask_field(kits::SupplierCell cell) {
  const FieldPrompt& prompt = field_prompts[static_cast<std::size_t>(cell)];
  const common::Cell at = kits::SupplierForm::cell_of(cell);
  for (;;) {
    help_text = std::string(prompt.help);
    show_help_line();
    form.highlight_cell(cell);
    ask_cell(at);
    normal_colours();
    if (field_key == common::key::esc) {
      form.print_cell(cell);
      return false;
    }
    if (field_text.empty()) {
      form.print_cell(cell);
      return true;
    }
    if (cell == kits::SupplierCell::payment_terms) {
      const double days = common::numeric_value(field_text);
      if (days < 0 || days > highest_payment_days) {
        show_invalid();
        form.print_cell(cell);
        continue;
      }
    }
    form.take_typed_text(cell, field_text);
    form.blank_cell(cell);
    form.print_cell(cell);
    return true;
  }
}

// The status of the number decides, read at the write: an add whose
// number another clerk has taken since the number prompt goes to the first
// free number then when "0000" gave it, and is refused when it was typed; a
// change of a supplier deleted meanwhile adds it again. The count moves
// exactly when a status changes. No key is asked while a hold stands.
void Kefuna::write_supplier() {
  // Each failed attempt has released its holds by the time store_supplier returns, so the search
  // for another number and the messages run with nothing held.
  for (;;) {
    if (store_supplier()) {
      ring_bell();
      return;
    }
    if (!number_assigned) {
      show_already_exists();
      return;
    }
    supplier_number = first_free_number();
    form.show_supplier_number(supplier_number);
    // No number is left; stopping here keeps record 0 from being held or read in another attempt.
    if (supplier_number == 0) {
      show_invalid();
      return;
    }
  }
}

bool Kefuna::store_supplier() {
  const common::RecordHold count_hold{*this, rec::channel::company, static_cast<long>(shared.company_record_number)};
  const common::RecordHold list_hold{*this, rec::channel::supplier_list, supplier_number};
  const common::RecordHold supplier_hold{*this, rec::channel::suppliers, supplier_number};
  get_record(rec::channel::supplier_list, supplier_number, supplier_status);
  const bool was_free = supplier_status.get(supplier_status.status) == rec::SupplierStatusRecord::free_status;
  if (form.form_loaded == 0 && !was_free) return false;

  form.supplier_record =
      update_record<rec::SupplierRecord>(rec::channel::suppliers, supplier_number, [&](rec::SupplierRecord& s) {
        s.set(s.status, 0);
        s.set(s.name, form.form_name);
        s.set(s.contact, form.form_attention);
        s.set(s.address, form.form_address);
        s.set(s.city, form.form_city);
        s.set(s.telephone, form.form_telephone);
        s.set(s.fax, form.form_fax);
        s.set(s.rfc, form.form_rfc);
        s.set(s.payment_days, static_cast<std::int16_t>(form.form_payment_days));
        s.set(s.supplier_spare_text, "");
      });

  rec::SupplierStatusRecord& l = supplier_status;
  l.set(l.status, 0);
  l.set(l.short_name, form.form_name.substr(0, 30));
  if (was_free) {
    l.set(l.list_reserved_text, "");
    l.fill(l.period_totals, 0.0);
  }
  put_record(rec::channel::supplier_list, supplier_number, l);
  if (was_free) change_supplier_count(+1);
  return true;
}

// Read and written under the hold of the company record (the writer's
// hold, which it keeps to), so two clerks adding at once never lose a count.
void Kefuna::change_supplier_count(int delta) {
  company.update_company_record([delta](rec::CompanyRecord& c) {
    c.set(c.supplier_count, static_cast<std::int16_t>(c.get(c.supplier_count) + delta));
  });
}

}  // namespace entry
