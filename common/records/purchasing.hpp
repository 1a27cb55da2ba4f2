// The five purchasing files: registered orders (channel 23), the lines of
// the current tender (24), the suppliers' purchasing data (25), IOC (26) and
// the tender control record (27). The empty forms are built at compile time
// so that their bytes can be checked there.
#pragma once
#include "common/records/channels.hpp"
#include "common/records/record.hpp"

namespace rec {

// Number of tender positions: the per-position arrays hold one element each.
inline constexpr int tender_positions = 5;

// Orders; record number = folio.
struct PurchaseOrderRecord : RecordBytes<128> {
  static constexpr Byte status{0};
  static constexpr Text tender_number{1, 6};
  static constexpr Text tender_date{7, 6};
  // Not set by empty(), so it is 0 in a free record.
  static constexpr Real4 reserved_amount{13};
  static constexpr Text quotation_number{17, 6};
  static constexpr Text quotation_date{23, 6};
  static constexpr Text delivery_date{29, 6};
  // The record number in the suppliers' file; 0 in a free order names no supplier, since records
  // there count from 1.
  static constexpr I16 supplier_number{35};
  static constexpr Real8 exchange_rate{37};
  static constexpr Real8 subtotal{45};
  static constexpr Real8 iva_amount{53};
  static constexpr Text registered_mark{61, 1};
  static constexpr I16 payment_days{62};
  static constexpr Text confirmation{64, 1};
  // The two spare fields bring the record to its full size: 65 + 61 = 126, and 126 + 2 = 128.
  static constexpr Text order_spare_text{65, 61};
  static constexpr I16 order_spare_int{126};
  // The fields must be listed in offset order. Widening one means moving every later offset and
  // taking the bytes from a spare field, or this fails to compile.
  static_assert(tiles(size, status, tender_number, tender_date, reserved_amount, quotation_number, quotation_date,
                      delivery_date, supplier_number, exchange_rate, subtotal, iva_amount, registered_mark,
                      payment_days, confirmation, order_spare_text, order_spare_int));

  // Free: status 255, texts blank, numbers 0, exchange rate 1.0.
  static constexpr PurchaseOrderRecord empty() {
    PurchaseOrderRecord r;
    r.set(status, 255);
    for (const Text& f : {tender_number, tender_date, quotation_number, quotation_date, delivery_date, registered_mark,
                          confirmation, order_spare_text})
      r.set(f, "");
    r.set(exchange_rate, 1.0);
    return r;
  }
};
// 1.0 as a little-endian 8-byte real ends in F0 3F, and the exchange rate covers bytes 37 to 44,
// hence the values at 43 and 44. Byte 125 is the last of the spare text, 127 the last of the spare
// integer.
static_assert(PurchaseOrderRecord::empty().bytes[0] == 255 && PurchaseOrderRecord::empty().bytes[44] == 0x3F &&
              PurchaseOrderRecord::empty().bytes[43] == 0xF0 && PurchaseOrderRecord::empty().bytes[35] == 0 &&
              PurchaseOrderRecord::empty().bytes[125] == ' ' && PurchaseOrderRecord::empty().bytes[127] == 0);

// Tender lines; record number = group-1 supply slot. Per-position fields
// hold element p at (p - 1) x element width.
struct TenderLineRecord : RecordBytes<256> {
  static constexpr Byte status{0};
  static constexpr Text tender_number{1, 6};
  static constexpr Text tender_date{7, 6};
  static constexpr Real8 requested_quantity{13};
  static constexpr Array<Real8> quoted_price{{21}, tender_positions};
  static constexpr Array<Text> line_quotation_number{{61, 6}, tender_positions};
  static constexpr Array<Text> line_quotation_date{{91, 6}, tender_positions};
  static constexpr Array<Text> line_delivery_date{{121, 6}, tender_positions};
  static constexpr Array<I16> line_payment_days{{151}, tender_positions};
  static constexpr Array<Text> line_confirmation{{161, 1}, tender_positions};
  static constexpr Text line_spare_text{166, 90};
  static_assert(tiles(size, status, tender_number, tender_date, requested_quantity, quoted_price, line_quotation_number,
                      line_quotation_date, line_delivery_date, line_payment_days, line_confirmation, line_spare_text));

  // A free line: status 255 and blank texts in every position, while the quantity, prices and
  // payment days keep the zeros the record starts with.
  static constexpr TenderLineRecord empty() {
    TenderLineRecord r;
    r.set(status, 255);
    r.set(tender_number, "");
    r.set(tender_date, "");
    // These four share the type Array<Text>, which lets one list hold them; the price and
    // payment-day arrays are numeric and must not be filled with blanks.
    for (const auto& a : {line_quotation_number, line_quotation_date, line_delivery_date, line_confirmation})
      r.fill(a, "");
    r.set(line_spare_text, "");
    return r;
  }
};
// Samples both sides of the text and number borders: 13 starts the quantity, 61 the first
// quotation number, 160 ends the payment days and 255 the spare text.
static_assert(TenderLineRecord::empty().bytes[0] == 255 && TenderLineRecord::empty().bytes[13] == 0 &&
              TenderLineRecord::empty().bytes[61] == ' ' && TenderLineRecord::empty().bytes[160] == 0 &&
              TenderLineRecord::empty().bytes[255] == ' ');

// Suppliers' purchasing data; record number = supplier number, record 1 the
// buying company itself.
struct SupplierRecord : RecordBytes<384> {
  static constexpr Byte status{0};
  static constexpr Text name{1, 40};
  static constexpr Text contact{41, 40};
  static constexpr Text address{81, 80};
  static constexpr Text city{161, 20};
  static constexpr Text telephone{181, 20};
  static constexpr Text fax{201, 20};
  static constexpr Text rfc{221, 15};
  static constexpr Text quotation_number{236, 6};
  static constexpr Text quotation_date{242, 6};
  static constexpr Text delivery_date{248, 6};
  static constexpr I16 payment_days{254};
  static constexpr Text confirmation{256, 1};
  static constexpr Text supplier_spare_text{257, 127};
  static_assert(tiles(size, status, name, contact, address, city, telephone, fax, rfc, quotation_number, quotation_date,
                      delivery_date, payment_days, confirmation, supplier_spare_text));

  // Status 255, every text blank, payment days 0.
  static constexpr SupplierRecord empty() {
    SupplierRecord r;
    r.set(status, 255);
    for (const Text& f : {name, contact, address, city, telephone, fax, rfc, quotation_number, quotation_date,
                          delivery_date, confirmation, supplier_spare_text})
      r.set(f, "");
    r.set(payment_days, 0);
    return r;
  }
};
// Bytes 254 and 255 are the payment days, the only number here besides the status; the blanks at
// 256 and 383 show that the texts after it were filled to the end.
static_assert(SupplierRecord::empty().bytes[0] == 255 && SupplierRecord::empty().bytes[1] == ' ' &&
              SupplierRecord::empty().bytes[254] == 0 && SupplierRecord::empty().bytes[255] == 0 &&
              SupplierRecord::empty().bytes[256] == ' ' && SupplierRecord::empty().bytes[383] == ' ');

// IOC: opened and closed with the others; no program reads or writes a record.
struct IocRecord : RecordBytes<20> {
  static constexpr Text ioc_part_a{0, 1};
  static constexpr Text ioc_part_b{1, 2};
  static constexpr Text ioc_part_c{3, 7};
  static constexpr Text ioc_part_d{10, 8};
  static constexpr Text ioc_part_e{18, 2};
  static_assert(tiles(size, ioc_part_a, ioc_part_b, ioc_part_c, ioc_part_d, ioc_part_e));
};

// Tender control, record 1.
struct TenderControlRecord : RecordBytes<256> {
  // Position p lies at (p - 1) x 2, so the fifth supplier ends at byte 9, just before the count.
  static constexpr Array<I16> tender_supplier{{0}, tender_positions};  // 0 = none
  static constexpr I16 tender_supplier_count{10};
  // A 4-byte real holds whole numbers exactly only up to 16777216, which bounds the folios these
  // fields can count one by one.
  static constexpr Real4 max_folios{12};
  static constexpr Real4 reserved_folio_value{16};
  static constexpr Real4 last_folio{20};
  static constexpr Text tender_number{24, 6};
  static constexpr Text tender_date{30, 6};
  static constexpr Text control_spare_text{36, 220};
  static_assert(tiles(size, tender_supplier, tender_supplier_count, max_folios, reserved_folio_value, last_folio,
                      tender_number, tender_date, control_spare_text));

  static constexpr float folios_at_creation = 10000;
  // A folio has six digits: no limit the enlargement gives, and no folio,
  // goes past this.
  static constexpr long highest_folio = 999999;

  // As the file creation writes it: no tender suppliers, five positions,
  // 10000 folios, none used yet, no tender.
  static constexpr TenderControlRecord at_creation() {
    // The supplier numbers, reserved_folio_value and last_folio are left at the zeros the record
    // starts with.
    TenderControlRecord r;
    r.set(tender_supplier_count, tender_positions);
    r.set(max_folios, folios_at_creation);
    for (const Text& f : {tender_number, tender_date, control_spare_text}) r.set(f, "");
    return r;
  }
};
static_assert(TenderControlRecord::at_creation().bytes[10] == 5 && TenderControlRecord::at_creation().bytes[9] == 0 &&
              TenderControlRecord::at_creation().bytes[15] == 0x46 &&
              TenderControlRecord::at_creation().bytes[14] == 0x1C &&
              TenderControlRecord::at_creation().bytes[20] == 0 && TenderControlRecord::at_creation().bytes[24] == ' ');

}  // namespace rec
