#include "kits/tender/tender_control.hpp"

#include <algorithm>

namespace kits {

long tender_line_count(const rec::SharedState& shared) { return shared.group_dimension(1) * shared.group_dimension(2); }

long tender_lines_held(common::CommonRoutines& routines) {
  return std::min(tender_line_count(routines.shared), routines.records_in_file(rec::channel::tender_lines));
}

bool price_in_range(double value) { return value >= -999999.99 && value <= 999999.99; }
bool quantity_in_range(double value) { return value >= -99999.99 && value <= 999999.99; }
double price_as_read(double stored) { return price_in_range(stored) ? stored : 0; }
double quantity_as_read(double stored) { return quantity_in_range(stored) ? stored : 0; }

void show_tender_label(common::CommonRoutines& routines, std::string_view tender_number) {
  routines.set_color_14_4();
  routines.print_at(7, 61, "CONCURSO");
  routines.set_color_30_4();
  routines.print_at(7, 70, tender_number);
}

int TenderControl::clamped_count(int stored_count) { return std::clamp(stored_count, 0, rec::tender_positions); }

bool TenderControl::position_in(double position, int count) {
  return position >= 1 && position <= clamped_count(count);
}

void TenderControl::take(const rec::TenderControlRecord& read) {
  record = read;
  supplier_count = clamped_count(record.get(record.tender_supplier_count));
}

void TenderControl::read_tender_control() {
  rec::TenderControlRecord read;
  r_.get_record(rec::channel::tender_control, 1, read);
  take(read);
}

int TenderControl::supplier_at(int position) const { return record.get(record.tender_supplier, position); }

std::array<std::int16_t, rec::tender_positions> TenderControl::suppliers() const {
  std::array<std::int16_t, rec::tender_positions> out{};
  for (int p = 1; p <= rec::tender_positions; ++p)
    out[static_cast<std::size_t>(p - 1)] = record.get(record.tender_supplier, p);
  return out;
}

// Held from its read to its write: the record also carries the last folio
// and the folio limit, which other clerks' programs change meanwhile.
void TenderControl::update_tender_control(const std::function<void(rec::TenderControlRecord&)>& change) {
  take(r_.update_record<rec::TenderControlRecord>(rec::channel::tender_control, 1, change));
}

}  // namespace kits
