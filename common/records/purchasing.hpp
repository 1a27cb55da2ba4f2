// The five purchasing files: registered orders (channel 23), the lines of
// the current tender (24), the suppliers' purchasing data (25), IOC (26) and
// the tender control record (27). The empty forms are built at compile time
// so that their bytes can be checked there.
#pragma once
#include <bit>

#include "common/records/record.hpp"

namespace rec {

namespace channel {
inline constexpr int catalogue = 7;
inline constexpr int orders = 23;
inline constexpr int tender_lines = 24;
inline constexpr int suppliers = 25;
inline constexpr int ioc = 26;
inline constexpr int tender_control = 27;
inline constexpr int index = 22;
inline constexpr int group_index = 32;
}  // namespace channel

// Number of tender positions: the per-position arrays hold one element each.
inline constexpr int tender_positions = 5;

namespace empty_form {
// Compile-time fills for the empty forms (the codecs use memcpy).
template <std::size_t N>
constexpr void fill(std::array<std::uint8_t, N>& b, FieldSpec f, std::uint8_t v) {
  for (std::size_t i = 0; i < f.width; ++i) b[f.offset + i] = v;
}
template <std::size_t N>
constexpr void blank(std::array<std::uint8_t, N>& b, FieldSpec f) {
  fill(b, f, ' ');
}
template <std::size_t N>
constexpr void put_real8(std::array<std::uint8_t, N>& b, FieldSpec f, double v) {
  const auto u = std::bit_cast<std::uint64_t>(v);
  for (std::size_t i = 0; i < 8; ++i) b[f.offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
template <std::size_t N>
constexpr void put_real4(std::array<std::uint8_t, N>& b, FieldSpec f, float v) {
  const auto u = std::bit_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) b[f.offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}
template <std::size_t N>
constexpr void put_i16(std::array<std::uint8_t, N>& b, FieldSpec f, std::int16_t v) {
  const auto u = static_cast<std::uint16_t>(v);
  b[f.offset] = static_cast<std::uint8_t>(u & 0xFF);
  b[f.offset + 1] = static_cast<std::uint8_t>(u >> 8);
}
}  // namespace empty_form

// Orders; record number = folio.
struct PurchaseOrderRecord : RecordBytes<128> {
  struct F {
    static constexpr FieldSpec status{0, 1};
    static constexpr FieldSpec tender_number{1, 6};
    static constexpr FieldSpec tender_date{7, 6};
    static constexpr FieldSpec reserved_amount{13, 4};
    static constexpr FieldSpec quotation_number{17, 6};
    static constexpr FieldSpec quotation_date{23, 6};
    static constexpr FieldSpec delivery_date{29, 6};
    static constexpr FieldSpec supplier_number{35, 2};
    static constexpr FieldSpec exchange_rate{37, 8};
    static constexpr FieldSpec subtotal{45, 8};
    static constexpr FieldSpec iva_amount{53, 8};
    static constexpr FieldSpec registered_mark{61, 1};
    static constexpr FieldSpec payment_days{62, 2};
    static constexpr FieldSpec confirmation{64, 1};
    static constexpr FieldSpec order_spare_text{65, 61};
    static constexpr FieldSpec order_spare_int{126, 2};
  };
  static constexpr std::array layout{F::status,           F::tender_number,   F::tender_date,     F::reserved_amount,
                                     F::quotation_number, F::quotation_date,  F::delivery_date,   F::supplier_number,
                                     F::exchange_rate,    F::subtotal,        F::iva_amount,      F::registered_mark,
                                     F::payment_days,     F::confirmation,    F::order_spare_text, F::order_spare_int};
  static_assert(tiles(layout, size));

  std::uint8_t status() const { return byte(F::status); }
  void set_status(std::uint8_t v) { set_byte(F::status, v); }
  std::string tender_number() const { return text(F::tender_number); }
  void set_tender_number(std::string_view v) { set_text(F::tender_number, v); }
  std::string tender_date() const { return text(F::tender_date); }
  void set_tender_date(std::string_view v) { set_text(F::tender_date, v); }
  float reserved_amount() const { return real4(F::reserved_amount); }
  void set_reserved_amount(float v) { set_real4(F::reserved_amount, v); }
  std::string quotation_number() const { return text(F::quotation_number); }
  void set_quotation_number(std::string_view v) { set_text(F::quotation_number, v); }
  std::string quotation_date() const { return text(F::quotation_date); }
  void set_quotation_date(std::string_view v) { set_text(F::quotation_date, v); }
  std::string delivery_date() const { return text(F::delivery_date); }
  void set_delivery_date(std::string_view v) { set_text(F::delivery_date, v); }
  std::int16_t supplier_number() const { return i16(F::supplier_number); }
  void set_supplier_number(std::int16_t v) { set_i16(F::supplier_number, v); }
  double exchange_rate() const { return real8(F::exchange_rate); }
  void set_exchange_rate(double v) { set_real8(F::exchange_rate, v); }
  double subtotal() const { return real8(F::subtotal); }
  void set_subtotal(double v) { set_real8(F::subtotal, v); }
  double iva_amount() const { return real8(F::iva_amount); }
  void set_iva_amount(double v) { set_real8(F::iva_amount, v); }
  std::string registered_mark() const { return text(F::registered_mark); }
  void set_registered_mark(std::string_view v) { set_text(F::registered_mark, v); }
  std::int16_t payment_days() const { return i16(F::payment_days); }
  void set_payment_days(std::int16_t v) { set_i16(F::payment_days, v); }
  std::string confirmation() const { return text(F::confirmation); }
  void set_confirmation(std::string_view v) { set_text(F::confirmation, v); }
  void set_order_spare_text(std::string_view v) { set_text(F::order_spare_text, v); }
  void set_order_spare_int(std::int16_t v) { set_i16(F::order_spare_int, v); }

  // Free: status 255, texts blank, numbers 0, exchange rate 1.0.
  static constexpr PurchaseOrderRecord empty() {
    using namespace empty_form;
    PurchaseOrderRecord r;
    fill(r.bytes, F::status, 255);
    for (auto f : {F::tender_number, F::tender_date, F::quotation_number, F::quotation_date, F::delivery_date,
                   F::registered_mark, F::confirmation, F::order_spare_text})
      blank(r.bytes, f);
    put_real8(r.bytes, F::exchange_rate, 1.0);
    return r;
  }
};
static_assert(PurchaseOrderRecord::empty().bytes[0] == 255 && PurchaseOrderRecord::empty().bytes[44] == 0x3F &&
              PurchaseOrderRecord::empty().bytes[43] == 0xF0 && PurchaseOrderRecord::empty().bytes[35] == 0 &&
              PurchaseOrderRecord::empty().bytes[125] == ' ' && PurchaseOrderRecord::empty().bytes[127] == 0);

// Tender lines; record number = group-1 supply slot. Per-position fields
// hold element p at (p - 1) x element width.
struct TenderLineRecord : RecordBytes<256> {
  struct F {
    static constexpr FieldSpec status{0, 1};
    static constexpr FieldSpec tender_number{1, 6};
    static constexpr FieldSpec tender_date{7, 6};
    static constexpr FieldSpec requested_quantity{13, 8};
    static constexpr FieldSpec quoted_price{21, 40};
    static constexpr FieldSpec line_quotation_number{61, 30};
    static constexpr FieldSpec line_quotation_date{91, 30};
    static constexpr FieldSpec line_delivery_date{121, 30};
    static constexpr FieldSpec line_payment_days{151, 10};
    static constexpr FieldSpec line_confirmation{161, 5};
    static constexpr FieldSpec line_spare_text{166, 90};
  };
  static constexpr std::array layout{F::status,
                                     F::tender_number,
                                     F::tender_date,
                                     F::requested_quantity,
                                     F::quoted_price,
                                     F::line_quotation_number,
                                     F::line_quotation_date,
                                     F::line_delivery_date,
                                     F::line_payment_days,
                                     F::line_confirmation,
                                     F::line_spare_text};
  static_assert(tiles(layout, size));

  std::uint8_t status() const { return byte(F::status); }
  std::string tender_number() const { return text(F::tender_number); }
  void set_tender_number(std::string_view v) { set_text(F::tender_number, v); }
  std::string tender_date() const { return text(F::tender_date); }
  void set_tender_date(std::string_view v) { set_text(F::tender_date, v); }
  double requested_quantity() const { return real8(F::requested_quantity); }
  void set_requested_quantity(double v) { set_real8(F::requested_quantity, v); }
  // Position p, 1 to 5.
  double quoted_price(int p) const { return real8(element(F::quoted_price, 8, p)); }
  void set_quoted_price(int p, double v) { set_real8(element(F::quoted_price, 8, p), v); }
  std::string quotation_number(int p) const { return text(element(F::line_quotation_number, 6, p)); }
  void set_quotation_number(int p, std::string_view v) { set_text(element(F::line_quotation_number, 6, p), v); }
  std::string quotation_date(int p) const { return text(element(F::line_quotation_date, 6, p)); }
  void set_quotation_date(int p, std::string_view v) { set_text(element(F::line_quotation_date, 6, p), v); }
  std::string delivery_date(int p) const { return text(element(F::line_delivery_date, 6, p)); }
  void set_delivery_date(int p, std::string_view v) { set_text(element(F::line_delivery_date, 6, p), v); }
  std::int16_t payment_days(int p) const { return i16(element(F::line_payment_days, 2, p)); }
  void set_payment_days(int p, std::int16_t v) { set_i16(element(F::line_payment_days, 2, p), v); }
  std::string confirmation(int p) const { return text(element(F::line_confirmation, 1, p)); }
  void set_confirmation(int p, std::string_view v) { set_text(element(F::line_confirmation, 1, p), v); }

  static constexpr TenderLineRecord empty() {
    using namespace empty_form;
    TenderLineRecord r;
    fill(r.bytes, F::status, 255);
    for (auto f : {F::tender_number, F::tender_date, F::line_quotation_number, F::line_quotation_date,
                   F::line_delivery_date, F::line_confirmation, F::line_spare_text})
      blank(r.bytes, f);
    return r;
  }
};
static_assert(TenderLineRecord::empty().bytes[0] == 255 && TenderLineRecord::empty().bytes[13] == 0 &&
              TenderLineRecord::empty().bytes[61] == ' ' && TenderLineRecord::empty().bytes[160] == 0 &&
              TenderLineRecord::empty().bytes[255] == ' ');

// Suppliers' purchasing data; record number = supplier number, record 1 the
// buying company itself.
struct SupplierRecord : RecordBytes<384> {
  struct F {
    static constexpr FieldSpec status{0, 1};
    static constexpr FieldSpec name{1, 40};
    static constexpr FieldSpec contact{41, 40};
    static constexpr FieldSpec address{81, 80};
    static constexpr FieldSpec city{161, 20};
    static constexpr FieldSpec telephone{181, 20};
    static constexpr FieldSpec fax{201, 20};
    static constexpr FieldSpec rfc{221, 15};
    static constexpr FieldSpec quotation_number{236, 6};
    static constexpr FieldSpec quotation_date{242, 6};
    static constexpr FieldSpec delivery_date{248, 6};
    static constexpr FieldSpec payment_days{254, 2};
    static constexpr FieldSpec confirmation{256, 1};
    static constexpr FieldSpec supplier_spare_text{257, 127};
  };
  static constexpr std::array layout{F::status,           F::name,          F::contact,       F::address,
                                     F::city,             F::telephone,     F::fax,           F::rfc,
                                     F::quotation_number, F::quotation_date, F::delivery_date, F::payment_days,
                                     F::confirmation,     F::supplier_spare_text};
  static_assert(tiles(layout, size));

  std::uint8_t status() const { return byte(F::status); }
  void set_status(std::uint8_t v) { set_byte(F::status, v); }
  std::string name() const { return text(F::name); }
  void set_name(std::string_view v) { set_text(F::name, v); }
  std::string contact() const { return text(F::contact); }
  void set_contact(std::string_view v) { set_text(F::contact, v); }
  std::string address() const { return text(F::address); }
  void set_address(std::string_view v) { set_text(F::address, v); }
  std::string city() const { return text(F::city); }
  void set_city(std::string_view v) { set_text(F::city, v); }
  std::string telephone() const { return text(F::telephone); }
  void set_telephone(std::string_view v) { set_text(F::telephone, v); }
  std::string fax() const { return text(F::fax); }
  void set_fax(std::string_view v) { set_text(F::fax, v); }
  std::string rfc() const { return text(F::rfc); }
  void set_rfc(std::string_view v) { set_text(F::rfc, v); }
  std::string quotation_number() const { return text(F::quotation_number); }
  void set_quotation_number(std::string_view v) { set_text(F::quotation_number, v); }
  std::string quotation_date() const { return text(F::quotation_date); }
  void set_quotation_date(std::string_view v) { set_text(F::quotation_date, v); }
  std::string delivery_date() const { return text(F::delivery_date); }
  void set_delivery_date(std::string_view v) { set_text(F::delivery_date, v); }
  std::int16_t payment_days() const { return i16(F::payment_days); }
  void set_payment_days(std::int16_t v) { set_i16(F::payment_days, v); }
  std::string confirmation() const { return text(F::confirmation); }
  void set_confirmation(std::string_view v) { set_text(F::confirmation, v); }
  void set_supplier_spare_text(std::string_view v) { set_text(F::supplier_spare_text, v); }

  // Status 255, every text blank, payment days 0.
  static constexpr SupplierRecord empty() {
    using namespace empty_form;
    SupplierRecord r;
    for (auto f : layout) blank(r.bytes, f);
    fill(r.bytes, F::status, 255);
    fill(r.bytes, F::payment_days, 0);
    return r;
  }
};
static_assert(SupplierRecord::empty().bytes[0] == 255 && SupplierRecord::empty().bytes[1] == ' ' &&
              SupplierRecord::empty().bytes[254] == 0 && SupplierRecord::empty().bytes[255] == 0 &&
              SupplierRecord::empty().bytes[256] == ' ' && SupplierRecord::empty().bytes[383] == ' ');

// IOC: opened and closed with the others; no program reads or writes a record.
struct IocRecord : RecordBytes<20> {
  struct F {
    static constexpr FieldSpec ioc_part_a{0, 1};
    static constexpr FieldSpec ioc_part_b{1, 2};
    static constexpr FieldSpec ioc_part_c{3, 7};
    static constexpr FieldSpec ioc_part_d{10, 8};
    static constexpr FieldSpec ioc_part_e{18, 2};
  };
  static constexpr std::array layout{F::ioc_part_a, F::ioc_part_b, F::ioc_part_c, F::ioc_part_d, F::ioc_part_e};
  static_assert(tiles(layout, size));
};

// Tender control, record 1.
struct TenderControlRecord : RecordBytes<256> {
  struct F {
    static constexpr FieldSpec tender_supplier{0, 10};
    static constexpr FieldSpec tender_supplier_count{10, 2};
    static constexpr FieldSpec max_folios{12, 4};
    static constexpr FieldSpec reserved_folio_value{16, 4};
    static constexpr FieldSpec last_folio{20, 4};
    static constexpr FieldSpec tender_number{24, 6};
    static constexpr FieldSpec tender_date{30, 6};
    static constexpr FieldSpec control_spare_text{36, 220};
  };
  static constexpr std::array layout{F::tender_supplier, F::tender_supplier_count, F::max_folios,
                                     F::reserved_folio_value, F::last_folio, F::tender_number,
                                     F::tender_date, F::control_spare_text};
  static_assert(tiles(layout, size));

  // Position p, 1 to 5; 0 = none.
  std::int16_t tender_supplier(int p) const { return i16(element(F::tender_supplier, 2, p)); }
  void set_tender_supplier(int p, std::int16_t v) { set_i16(element(F::tender_supplier, 2, p), v); }
  std::int16_t tender_supplier_count() const { return i16(F::tender_supplier_count); }
  void set_tender_supplier_count(std::int16_t v) { set_i16(F::tender_supplier_count, v); }
  float max_folios() const { return real4(F::max_folios); }
  void set_max_folios(float v) { set_real4(F::max_folios, v); }
  float last_folio() const { return real4(F::last_folio); }
  void set_last_folio(float v) { set_real4(F::last_folio, v); }
  std::string tender_number() const { return text(F::tender_number); }
  void set_tender_number(std::string_view v) { set_text(F::tender_number, v); }
  std::string tender_date() const { return text(F::tender_date); }
  void set_tender_date(std::string_view v) { set_text(F::tender_date, v); }

  static constexpr float folios_at_creation = 10000;

  // As the file creation writes it: no tender suppliers, five positions,
  // 10000 folios, none used yet, no tender.
  static constexpr TenderControlRecord at_creation() {
    using namespace empty_form;
    TenderControlRecord r;
    put_i16(r.bytes, F::tender_supplier_count, tender_positions);
    put_real4(r.bytes, F::max_folios, folios_at_creation);
    for (auto f : {F::tender_number, F::tender_date, F::control_spare_text}) blank(r.bytes, f);
    return r;
  }
};
static_assert(TenderControlRecord::at_creation().bytes[10] == 5 && TenderControlRecord::at_creation().bytes[9] == 0 &&
              TenderControlRecord::at_creation().bytes[15] == 0x46 &&
              TenderControlRecord::at_creation().bytes[14] == 0x1C && TenderControlRecord::at_creation().bytes[20] == 0 &&
              TenderControlRecord::at_creation().bytes[24] == ' ');

}  // namespace rec
