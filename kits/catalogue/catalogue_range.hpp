// The supplies catalogue as its report and its query ask for it and walk
// it, one piece: the range labels and cells of their dialog, the questions
// (the order, by name over the whole catalogue or by number over a range of
// codes from a first to a last code, with the name search on F8), and the
// walk over the chosen entries with the subgroup titles to show before
// their supplies.
//
//   kits::CatalogueRange range{*this, catalogue, group_index};
//   range.paint_catalogue_dialog("Reporte de insumos");
//   if (range.ask_catalogue_range() == kits::CatalogueRange::Answer::leave) ...;
//   if (range.by_name() && !group_index.build_supply_group_index()) ...;
//   range.start_walk();
//   for (long r = range.walk_first(); r <= range.walk_last(); ++r) {
//     if (!range.walk_entry(r)) continue;          // a free record, a subgroup title
//     if (range.subgroup_title) ... the title line, then the supply line of range.supply
//   }
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_blocks.hpp"
#include "common/records/supply.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/name_index.hpp"
#include "kits/catalogue/search_popup.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/printing/report_dialog_cells.hpp"

namespace kits {

class CatalogueRange {
 public:
  CatalogueRange(common::CommonRoutines& routines, kits::SuppliesCatalogue& catalogue, SupplyGroupIndex& group_index);

  static constexpr common::Cell range_from_cell{9, 10, 7, {15, 0}, common::whole_number_field};
  static constexpr common::Cell range_to_cell{10, 10, 7, {15, 0}, common::whole_number_field};

  // ---- Shared variables ----
  std::string order_answer;  // "1" by name, "0" by number
  long first_slot = 1;       // the range in number order
  long last_slot = 0;
  std::string first_text;  // beside the cells: a description, "PRIMERO", "ULTIMO"
  std::string last_text;
  // The walk: the record of the entry, and the title to show before it.
  rec::SupplyRecord supply;
  std::optional<std::string> subgroup_title;

  // Colour 1,7 "ORDENADO POR " at 6,2; 14,1 "RANGO DE CONSULTA" at 8,2;
  // 14,4 "DESDE  " at 9,2 and "HASTA  " at 10,2; then 7,0 and 15.
  void paint_range_labels();
  // Seven blanks at 9,10 and at 10,10, in the colour in force.
  void blank_range_from_cell();
  void blank_range_to_cell();

  // The dialog's screen: the standard screen with `title`, normal text and
  // the labels.
  void paint_catalogue_dialog(std::string_view title);
  enum class Answer { leave, go };
  // The questions from the blanked cells on: the order, and in number order
  // the first and the last code and the continue question. Leave: Esc at
  // the order question.
  Answer ask_catalogue_range();
  bool by_name() const { return order_answer == "1"; }

  // The walk: in number order the slots from the first to the last, by
  // name the entries of index 085.
  void start_walk();
  long walk_first() const { return by_name() ? 1 : first_slot; }
  long walk_last() const { return by_name() ? group_index_.group_index_count : last_slot; }
  // Entry r of the walk into `supply`; false when it shows nothing (a free
  // record; in number order a subgroup's title record, whose description
  // becomes the title of its subgroup). subgroup_title: the title to show
  // before this supply, at the first supply of a subgroup that has one.
  bool walk_entry(long r);

 private:
  enum class Step { back, next, cancel };
  Step ask_range();
  Step ask_first_code();
  Step ask_last_code();
  // A code of the range asked at `cell` until one is taken, F8 searching
  // by name between: back on Esc; else next, with the typed code's slot and
  // text, or end_slot and end_text for an empty answer.
  Step ask_code(const common::Cell& cell, std::string_view help, long end_slot, std::string_view end_text, long& slot,
                std::string& text);
  // The typed code's slot, its record holding that code; false after the
  // message ("Invalido...", "No existe...") with the cell blanked.
  bool locate_typed_code(const common::Cell& cell, long& slot, std::string& text);
  void search_by_name(int row);
  void show_range_text(int row, std::string_view text);
  const rec::SupplyRecord& slot_record(long slot);
  std::optional<std::string> title_of_subgroup(const std::string& group_key);

  common::CommonRoutines& r_;
  kits::SuppliesCatalogue& catalogue_;
  SupplyGroupIndex& group_index_;
  ReportDialogCells cells_;
  kits::NameIndex supply_index_;
  kits::SearchPopup search_;
  // The walk's current group and subgroup (none at the start) and the
  // pending title of number order.
  std::string current_group_;
  std::optional<std::string> pending_title_;
  // The catalogue read a block of slots at a time as the walk reaches
  // them, and only the last few blocks kept: in number order the block the
  // walk is in, in name order the few its subgroup jumps between. However
  // large the catalogue (or its control record says it is), the walk holds
  // a few dozen kilobytes.
  long present_ = 0;
  common::RecordBlocks<rec::SupplyRecord> blocks_;
};

}  // namespace kits
