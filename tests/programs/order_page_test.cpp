// The order page of both papers: 66 lines a page whatever the supplies,
// 33 supply lines a page, the overflow block on every full page, and the
// supply line's columns, masks and the form's cuts.
#include <gtest/gtest.h>

#include "common/numbers.hpp"
#include "reports/order_page.hpp"
#include "tests/programs/order_keys.hpp"
#include "tests/support/file_bytes.hpp"

namespace {

using namespace order_fixture;
using reports::OrderForm;
using testing_support::count_of;

// An order printed on its own, with the dialog's values as a print job
// leaves them for position 1 of the fixture.
struct PagePrinter {
  // The members are built in the order they are declared, r, dialog, page, and each later one is
  // given the earlier ones, so that order has to stay.
  explicit PagePrinter(OrderFixture& f, OrderForm form, std::string register_folios = "1")
      : r(f.rig.platform), dialog(r, form), page(r, dialog, form) {
    OrderFixture::set_state(r);
    // The channel must be open before get_record reads supplier 2 from it, and the record must be
    // read before it fills the dialog's supplier block. The supplier number set below has to name
    // that same record.
    r.open_file<rec::SupplierRecord>(rec::channel::suppliers, "C:POC007.ZOT");
    page.load_company_block();
    rec::SupplierRecord supplier;
    r.get_record(rec::channel::suppliers, 2, supplier);
    dialog.load_supplier_block(supplier);
    dialog.order_supplier_number = 2;
    dialog.tender_number = "C00042";
    dialog.register_folios = std::move(register_folios);
    dialog.message_line_1 = "UNO";
    dialog.message_line_2 = "DOS";
  }
  common::CommonRoutines r;
  reports::OrderDialog dialog;
  reports::OrderPage page;
};

// Each supply has quantity 1 and price 2, so n supplies give a subtotal of 2n, an IVA of 0.3n and
// a total of 2.3n: 34 supplies give 68.00, 10.20 and 78.20. The shared word in the names lets a
// test count the supply lines and find the last one.
reports::Order order_of(int items) {
  reports::Order o;
  for (int i = 1; i <= items; ++i) o.items.push_back({1, "PZA", "INSUMO " + std::to_string(i), 2, 2});
  o.subtotal = 2.0 * items;
  o.iva = 0.3 * items;
  o.total = o.subtotal + o.iva;
  return o;
}

TEST(OrderPage, EveryPageHas66LinesAndOnlyTheLastCarriesTheAmounts) {
  struct Case {
    int items;
    std::size_t pages;
  };
  // The counts sit on both sides of the page limit: 33 still fit one page and 34 need a second, 66
  // fill two and 67 need a third, for which 3 x 66 = 198 line ends are expected.
  const Case cases[] = {{1, 1}, {33, 1}, {34, 2}, {66, 2}, {67, 3}};
  for (const OrderForm form : {OrderForm::plain_paper, OrderForm::preprinted_form}) {
    for (const std::string registered : {"1", "0"}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + (form == OrderForm::plain_paper ? " plain " : " form ") + registered);
        OrderFixture f;
        PagePrinter p(f, form, registered);
        p.page.print_order(order_of(c.items), "000007");
        const std::string& bytes = f.printed();
        EXPECT_EQ(count_of(bytes, "\r\n"), 66 * c.pages);
        EXPECT_EQ(bytes.find('\x0c'), std::string::npos) << "no form feed";
        EXPECT_EQ(count_of(bytes, "CONTINUA....."), c.pages - 1);
        EXPECT_EQ(count_of(bytes, "000007"), c.pages) << "every page under the same folio";
        EXPECT_EQ(count_of(bytes, "INSUMO "), static_cast<std::size_t>(c.items));
        EXPECT_EQ(count_of(bytes, "registrada...Es un folio de prueba."), registered == "1" ? 0 : c.pages);
        // The amounts once, after the last supply.
        const std::string total = common::format_mask("###,###.##", 2.3 * c.items);
        EXPECT_EQ(count_of(bytes, total), 1u) << total;
        EXPECT_GT(bytes.find(total), bytes.rfind("INSUMO "));
        // Each page's lines: the heading starts every 66th line.
        std::size_t line = 0, at = 0;
        // The form's string is given its length of 6 because its third byte is NUL, which would
        // otherwise end the text after ESC and "!".
        const std::string first = form == OrderForm::plain_paper ? "\x1b!\x08 \r\n" : std::string("\x1b!\0 \r\n", 6);
        while (at < bytes.size()) {
          if (line % 66 == 0) {
            EXPECT_EQ(bytes.compare(at, first.size(), first), 0) << "line " << line + 1;
          }
          // Steps past the CR LF, so at stands on the first byte of the next line. Since line
          // counts from 0, pages begin at 0, 66 and 132.
          at = bytes.find("\r\n", at) + 2;
          ++line;
        }
      }
    }
  }
}

// The supply line: plain paper's quantity masks by size; the form's boxes
// cut the quantity, the price and the line total.
TEST(OrderPage, SupplyLineColumnsMasksAndTheFormsCuts) {
  struct Case {
    OrderForm form;
    reports::OrderItem item;
    std::string line;
  };
  const std::string e4 = "\x1b!\x04", e0 = std::string("\x1b!\0", 3);
  const std::string unit = "PZA ", text = "CEMENTO GRIS" + std::string(33, ' ');
  auto plain = [&](std::string q, std::string p, std::string t) {
    return e4 + std::string(6, ' ') + q + std::string(6, ' ') + unit + "    " + text + std::string(23, ' ') + p +
           std::string(10, ' ') + t + e0;
  };
  auto form = [&](std::string q, std::string p, std::string t) {
    return e4 + " " + q + "    " + unit + "    " + text + std::string(26, ' ') + p + std::string(10, ' ') + t + e0;
  };
  const Case cases[] = {
      {OrderForm::plain_paper,
       {12345678.5, "PZA", "CEMENTO GRIS", 1, 12345678.5},
       plain(" 12345679", "      1.00", "%12,345,678.50")},
      {OrderForm::plain_paper,
       {1234567.25, "PZA", "CEMENTO GRIS", 1, 1234567.25},
       plain("1234567.3", "      1.00", "1,234,567.25")},
      {OrderForm::plain_paper,
       {999999, "PZA", "CEMENTO GRIS", 1, 999999},
       plain("999999.00", "      1.00", "  999,999.00")},
      {OrderForm::plain_paper,
       {1.5, "PZA", "CEMENTO GRIS", 0.33, 0.49},
       plain("     1.50", "      0.33", "        0.49")},
      {OrderForm::preprinted_form,
       {12000, "PZA", "CEMENTO GRIS", 150000, 1.8e9},
       form("9999", "99,999.99", "999,999.99")},
      {OrderForm::preprinted_form, {12.5, "PZA", "CEMENTO GRIS", 10, 125}, form("  13", "    10.00", "    125.00")},
      {OrderForm::preprinted_form,
       {9999, "PZA", "CEMENTO GRIS", 99999.99, 999999.99},
       form("9999", "99,999.99", "999,999.99")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    OrderFixture f;
    PagePrinter p(f, c.form);
    reports::Order o;
    o.items.push_back(c.item);
    p.page.print_order(o, "000007");
    EXPECT_NE(f.printed().find("\r\n" + c.line + "\r\n"), std::string::npos);
  }
}

}  // namespace
