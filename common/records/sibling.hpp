// The sibling inventory system's files that the system keeps open from
// start-up on (channels 4, 9, 12, 13, 14) and the four that only the file
// creation opens. Every byte the system does not name belongs to the sibling
// system and is written back as read.
#pragma once
#include "common/records/channels.hpp"
#include "common/records/record.hpp"

namespace rec {

// The buying company; record company_record_number (1).
struct CompanyRecord : RecordBytes<535> {
  // Offsets count from 0 and each field starts where the one before ends: these four integers take
  // bytes 0 to 7, so access_key starts at 8.
  static constexpr I16 reserved_a{0}, reserved_b{2}, reserved_c{4}, reserved_d{6};
  static constexpr Text access_key{8, 4};
  static constexpr Text company_name{12, 30};
  // Stretches the system gives no meaning to, named so that the layout has no holes. A program
  // that changes another field must write back the record it read, or these bytes are lost.
  static constexpr Text reserved_e{42, 6}, reserved_f{48, 4}, reserved_g{52, 80}, reserved_h{132, 75},
      reserved_i{207, 8}, reserved_j{215, 192};
  // Three 4-byte reals at 407, 411 and 415, ending at 419, where exchange_rate begins.
  static constexpr Array<Real4> iva_rates{{407}, 3};
  static constexpr Real8 exchange_rate{419};
  static constexpr Text reserved_k{427, 57}, reserved_l{484, 2}, reserved_m{486, 24}, reserved_n{510, 4},
      reserved_o{514, 5}, reserved_p{519, 2}, reserved_q{521, 4}, reserved_r{525, 4};
  // Several clerks share this count and the limit after it. Change them through update_record or
  // under a RecordHold, so that no other copy of the system writes between the read and the write.
  static constexpr I16 supplier_count{529};
  static constexpr I16 max_supplier_number{531};
  static constexpr I16 reserved_s{533};
  // The widths must add up to 535 without gap or overlap. A field added, moved or resized has to
  // be entered here too, and its neighbours adjusted, since the sibling system fixes the record
  // length.
  static_assert(tiles(size, reserved_a, reserved_b, reserved_c, reserved_d, access_key, company_name, reserved_e,
                      reserved_f, reserved_g, reserved_h, reserved_i, reserved_j, iva_rates, exchange_rate, reserved_k,
                      reserved_l, reserved_m, reserved_n, reserved_o, reserved_p, reserved_q, reserved_r,
                      supplier_count, max_supplier_number, reserved_s));
};

// Record number = supply slot. Never written by the system.
struct InventoryRecord : RecordBytes<2941> {
  // One opaque block covers the first 2808 bytes; the fields that have a meaning here all lie in
  // the last 133.
  static constexpr Text reserved_blocks{0, 2808};
  static constexpr Text unused_1{2808, 8}, unused_2{2816, 8};
  // Eight bytes, 2824 to 2831. The unused fields around it keep this offset, so they cannot be
  // dropped.
  static constexpr Real8 last_cost{2824};
  static constexpr Text unused_3{2832, 8};
  static constexpr Text last_cost_date{2840, 6};
  static constexpr Text unused_4{2846, 6}, unused_5{2852, 8}, unused_6{2860, 8};
  static constexpr Text iva_type{2868, 1};
  static constexpr Text unused_7{2869, 6}, unused_8{2875, 20}, unused_9{2895, 12}, unused_10{2907, 13},
      unused_11{2920, 6}, unused_12{2926, 15};
  static_assert(tiles(size, reserved_blocks, unused_1, unused_2, last_cost, unused_3, last_cost_date, unused_4,
                      unused_5, unused_6, iva_type, unused_7, unused_8, unused_9, unused_10, unused_11, unused_12));
};

// The supplier list; record number = supplier number.
struct SupplierStatusRecord : RecordBytes<135> {
  static constexpr Byte status{0};
  static constexpr Text short_name{1, 30};
  static constexpr Text list_reserved_text{31, 6};
  static constexpr I16 record_count{37};
  // Twelve 8-byte reals from 39, 96 bytes in all, ending exactly at the record length of 135.
  static constexpr Array<Real8> period_totals{{39}, 12};
  static_assert(tiles(size, status, short_name, list_reserved_text, record_count, period_totals));

  // The same value marks a free slot in the supply catalogue's status byte.
  static constexpr std::uint8_t free_status = 255;

  // The record as the enlargement writes it: free, blank, zero.
  static constexpr SupplierStatusRecord empty() {
    // The five fields set below cover all 135 bytes, so a field added to the record must be set
    // here too.
    SupplierStatusRecord r;
    r.set(status, free_status);
    r.set(short_name, "");
    r.set(list_reserved_text, "");
    r.set(record_count, 0);
    r.fill(period_totals, 0.0);
    return r;
  }
};

// Further sibling files: opaque, with their declared field widths.
struct SiblingFile7Record : RecordBytes<760> {
  // Only the widths are known: 168, three times 192, then twice 8, 760 in all.
  static constexpr Text f1{0, 168}, f2{168, 192}, f3{360, 192}, f4{552, 192}, f5{744, 8}, f6{752, 8};
  static_assert(tiles(size, f1, f2, f3, f4, f5, f6));
};
struct SiblingFile8Record : RecordBytes<699> {
  // The first four fields have the offsets and widths of those in SiblingFile3Record, but the
  // layouts part at f5, 80 bytes here and 6 there. The types are not interchangeable: a channel
  // opened with one record length refuses the other with error 59.
  static constexpr Text f1{0, 1}, f2{1, 6}, f3{7, 6}, f4{13, 2}, f5{15, 80}, f6{95, 8}, f7{103, 168}, f8{271, 192},
      f9{463, 192}, f10{655, 2}, f11{657, 13}, f12{670, 6}, f13{676, 15}, f14{691, 1}, f15{692, 3}, f16{695, 1},
      f17{696, 1}, f18{697, 2};
  static_assert(tiles(size, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18));
};
struct SiblingFile1Record : RecordBytes<143> {
  // The widths 1, 30, 10, 6 and 96 make 143.
  static constexpr Text f1{0, 1}, f2{1, 30}, f3{31, 10}, f4{41, 6}, f5{47, 96};
  static_assert(tiles(size, f1, f2, f3, f4, f5));
};
struct SiblingFile2Record : RecordBytes<114> {
  // The 96 bytes of f3 end at 112, leaving two for f4.
  static constexpr Text f1{0, 1}, f2{1, 15}, f3{16, 96}, f4{112, 2};
  static_assert(tiles(size, f1, f2, f3, f4));
};
struct SiblingFile3Record : RecordBytes<228> {
  static constexpr Text f1{0, 1}, f2{1, 6}, f3{7, 6}, f4{13, 2}, f5{15, 6}, f6{21, 2}, f7{23, 11}, f8{34, 11},
      f9{45, 1}, f10{46, 80}, f11{126, 8}, f12{134, 8}, f13{142, 6}, f14{148, 12}, f15{160, 60}, f16{220, 1},
      f17{221, 3}, f18{224, 1}, f19{225, 1}, f20{226, 2};
  static_assert(tiles(size, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20));
};
struct SiblingFile5Record : RecordBytes<338> {
  static constexpr Text f1{0, 1}, f2{1, 10}, f3{11, 10}, f4{21, 40}, f5{61, 40}, f6{101, 80}, f7{181, 20}, f8{201, 20},
      f9{221, 96}, f10{317, 6}, f11{323, 15};
  static_assert(tiles(size, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11));
};

}  // namespace rec
