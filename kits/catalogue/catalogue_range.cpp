#include "kits/catalogue/catalogue_range.hpp"

#include <algorithm>

#include "common/records/channels.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {
// The help text says "Directorio" here too, as it always has.
constexpr ReportQuestion catalogue_order_question{
    print_dialog_cell, " Directorio ordenado por nombre ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ", "NOMBRE", "NUMERO"};
constexpr std::string_view first_code_help = " Primer insumo.  Enter es consultar desde el primero. F8 para consulta.";
constexpr auto last_code_help = " Ultimo insumo.  Enter es imprimir hasta el último. F8 para consulta."_cp;
// Number order: one block of 512 slots at a time. Name order, where the
// slots of a subgroup come in the order of their descriptions: sixteen
// blocks of 64.
constexpr long number_block = 512;
constexpr long name_block = 64;
constexpr std::size_t name_blocks_kept = 16;
constexpr int range_text_col = 20;
constexpr std::size_t range_text_width = 30;
}  // namespace

CatalogueRange::CatalogueRange(common::CommonRoutines& routines, kits::SuppliesCatalogue& catalogue,
                               SupplyGroupIndex& group_index)
    : r_(routines),
      catalogue_(catalogue),
      group_index_(group_index),
      cells_(routines),
      supply_index_(routines, kits::NameIndexKind::supply_name),
      search_(routines, supply_index_, kits::SearchKind::supply),
      blocks_(routines, rec::channel::catalogue) {}

void CatalogueRange::paint_range_labels() {
  r_.set_color_1_7();
  r_.print_at(6, 2, "ORDENADO POR ");
  r_.set_color_14_1();
  r_.print_at(8, 2, "RANGO DE CONSULTA");
  r_.set_color_14_4();
  r_.print_at(9, 2, "DESDE  ");
  r_.print_at(10, 2, "HASTA  ");
  r_.normal_colours();
}

void CatalogueRange::blank_range_from_cell() { r_.print_at(range_from_cell.row, range_from_cell.col, "       "); }

void CatalogueRange::blank_range_to_cell() { r_.print_at(range_to_cell.row, range_to_cell.col, "       "); }

void CatalogueRange::paint_catalogue_dialog(std::string_view title) {
  r_.paint_standard_screen(title);
  r_.set_normal_text();
  paint_range_labels();
}

CatalogueRange::Answer CatalogueRange::ask_catalogue_range() {
  for (;;) {
    r_.set_color_15();
    cells_.blank_print_dialog_cell();
    blank_range_from_cell();
    blank_range_to_cell();
    const ReportChoice order = cells_.ask_report_choice(catalogue_order_question);
    if (order == ReportChoice::back) return Answer::leave;
    order_answer = order == ReportChoice::one ? "1" : "0";
    if (by_name() || ask_range() == Step::next) return Answer::go;
  }
}

// next: the range is taken; back: to the order question (Esc at the first
// code, "C" at the continue question).
CatalogueRange::Step CatalogueRange::ask_range() {
  for (;;) {
    if (ask_first_code() == Step::back) return Step::back;
    const Step last = ask_last_code();
    if (last == Step::cancel) return Step::back;
    if (last == Step::next) return Step::next;
  }
}

// next: the first code is taken; back: Esc.
CatalogueRange::Step CatalogueRange::ask_first_code() {
  if (ask_code(range_from_cell, first_code_help, 1, "PRIMERO", first_slot, first_text) == Step::back) return Step::back;
  show_range_text(range_from_cell.row, first_text);
  return Step::next;
}

// next: the range is taken; back: Esc, to the first code; cancel: "C" at
// the continue question. Esc there asks the last code again.
CatalogueRange::Step CatalogueRange::ask_last_code() {
  for (;;) {
    if (ask_code(range_to_cell, last_code_help, catalogue_.slots_held(), "ULTIMO", last_slot, last_text) == Step::back)
      return Step::back;
    if (!r_.field_text.empty() && last_slot < first_slot) {
      r_.show_invalid();
      r_.set_color_15();
      blank_range_to_cell();
      continue;
    }
    show_range_text(range_to_cell.row, last_text);
    r_.ask_continue_cancel_or_back();
    if (r_.reply_key == common::key::esc) continue;
    return r_.reply_key == "C" ? Step::cancel : Step::next;
  }
}

CatalogueRange::Step CatalogueRange::ask_code(const common::Cell& cell, std::string_view help, long end_slot,
                                              std::string_view end_text, long& slot, std::string& text) {
  for (;;) {
    r_.ask_with_help(cell, help);
    if (r_.field_key == common::key::f8) {
      search_by_name(cell.row);
      continue;
    }
    if (r_.field_key == common::key::esc) return Step::back;
    if (r_.field_text.empty()) {
      slot = end_slot;
      text = end_text;
      return Step::next;
    }
    if (locate_typed_code(cell, slot, text)) return Step::next;
  }
}

bool CatalogueRange::locate_typed_code(const common::Cell& cell, long& slot, std::string& text) {
  const std::string typed = r_.field_text;
  if (!catalogue_.check_and_locate(typed)) {
    r_.show_invalid();
  } else {
    // A deleted supply keeps its code, so it still marks a limit.
    if (catalogue_.supply.get(catalogue_.supply.supply_code) == typed) {
      slot = static_cast<long>(catalogue_.supply_slot);
      text = catalogue_.supply.get(catalogue_.supply.description);
      return true;
    }
    r_.show_not_found();
  }
  r_.set_color_15();
  r_.print_at(cell.row, cell.col, "       ");
  return false;
}

void CatalogueRange::search_by_name(int row) { search_.search_by_name_at(row, range_text_col); }

void CatalogueRange::show_range_text(int row, std::string_view text) {
  std::string shown(text.substr(0, std::min(text.size(), range_text_width)));
  shown.resize(range_text_width, ' ');
  r_.print_at(row, range_text_col, shown);
}

void CatalogueRange::start_walk() {
  current_group_.clear();
  pending_title_.reset();
  subgroup_title.reset();
  present_ = catalogue_.records_in_catalogue();
  if (by_name()) blocks_.start(name_block, name_blocks_kept, catalogue_.total_slots());
  else blocks_.start(number_block, 1, catalogue_.total_slots());
}

const rec::SupplyRecord& CatalogueRange::slot_record(long slot) { return blocks_.at(slot); }

// In name order the title is the record of the subgroup's item "0001", when
// it is in use.
std::optional<std::string> CatalogueRange::title_of_subgroup(const std::string& group_key) {
  const std::string code = group_key + "0001";
  if (!catalogue_.check_and_locate(code) || r_.entry_error != 0) return std::nullopt;
  return catalogue_.supply.get(catalogue_.supply.description);
}

bool CatalogueRange::walk_entry(long r) {
  subgroup_title.reset();
  const long slot = by_name() ? group_index_.slot_of_entry(r) : r;
  if (slot < 1) return false;
  supply = slot_record(slot);
  if (kits::SuppliesCatalogue::is_free_slot(supply, slot, present_)) return false;
  const std::string code = supply.get(supply.supply_code);
  const std::string group_key = common::mid(code, 1, 3);
  const bool new_subgroup = group_key != current_group_;
  current_group_ = group_key;
  if (by_name()) {
    if (new_subgroup) subgroup_title = title_of_subgroup(group_key);
    return true;
  }
  // A title waits for the first supply of its own subgroup: a change of
  // subgroup that is not its title record leaves no title pending, so a
  // stale one never heads another subgroup.
  if (new_subgroup) {
    if (common::mid(code, 4, 4) == "0001") {
      pending_title_ = supply.get(supply.description);
      return false;
    }
    pending_title_.reset();
  }
  subgroup_title = pending_title_;
  pending_title_.reset();
  return true;
}

}  // namespace kits
