// Index 090 (built from the supplier list over 1 to supplier_limit, sorted by
// short name with letters folded, equal names in number order) and the
// supplier pop-up over it, alone and at the number prompts of KEFUNA and
// LEXUPA.
#include "kits/suppliers/supplier_search.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "entry/kefuna.hpp"
#include "platform/cp437.hpp"
#include "queries/lexupa.hpp"
#include "tests/programs/supplier_fixture.hpp"

namespace {

using namespace pc::literals;
using supplier_fixture::Outcome;
using supplier_fixture::supplier;
using supplier_fixture::SupplierRig;

const std::string index_file = "090007.ZOT";

// The build and the sort of an index, after what must come first (the
// files its source needs open).
Outcome build_and_sort(SupplierRig& s, kits::NameIndex& index, const std::function<void()>& first = {}) {
  return s.rig.run([&] {
    if (first) first();
    index.build_index();
    index.sort_index();
  });
}

struct Search {
  explicit Search(SupplierRig& rig) : s(rig) { SupplierRig::set_shared(r.shared); }
  SupplierRig& s;
  common::CommonRoutines r{s.rig.platform};
  kits::SupplierSearch search{r};

  Outcome build_and_sort() { return ::build_and_sort(s, search.index); }

  // The pop-up over the supplier form, as the programs show it.
  Outcome pop_up(long limit, std::string_view keys) {
    kits::SupplierForm form{r, "Datos generales"};
    s.rig.run([&] { form.paint_supplier_screen(); });
    before = s.rig.console.screen().cells;
    return s.rig.run([&] { search.start_supplier_search(limit, 9, 17); }, keys);
  }
  bool screen_restored() const { return s.rig.console.screen().cells == before; }
  pc::ScreenBuffer before{};
};

std::vector<std::uint8_t> index_bytes(const std::vector<std::pair<std::string, int>>& entries) {
  std::vector<std::uint8_t> out;
  for (const auto& [name, number] : entries) {
    rec::SupplierNameIndexRecord e;
    e.set(e.short_name, name);
    e.set(e.supplier_number, static_cast<std::int16_t>(number));
    e.set(e.entry_mark, 1);
    out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  }
  return out;
}

TEST(SupplierNameIndex, InUseUpToTheLimitInNameOrderLettersFoldedEqualNamesInNumberOrder) {
  SupplierRig s({supplier(1, "COMPRADORA"), supplier(2, "ÉXITO COMERCIAL"_cp), supplier(3, "acme sa"),
                 supplier(5, "ACME SA"), supplier(6, "ÑANDU"_cp), supplier(7, "Zeta"), supplier(8, "ACME SA"),
                 supplier(9, "AAA ABOVE THE LIMIT"), supplier(10, "A ENTRE LOS CIEN CARACTERES DEL NOMBRE LARGO")},
                10);
  // A free number keeps whatever its list record says.
  auto list =
      fixture::DataFolder{s.rig.dir.path(), s.names}.read<rec::SupplierStatusRecord>(s.names.supplier_list_file());
  list[3].set(list[3].short_name, "ABANDONADO");
  list[9].set(list[9].status, 7);  // any status but 255 is in use
  fixture::DataFolder{s.rig.dir.path(), s.names}.supplier_list(list);

  Search search(s);
  auto& index = search.search.index;
  index.supplier_limit = 8;
  ASSERT_EQ(search.build_and_sort().kind, Outcome::Kind::Returned);
  EXPECT_EQ(index.index_count, 7);
  EXPECT_EQ(index.sort_spec(),
            "2\\1\\0\\0\\C:090007.ZOT\\C:090007.ZOT\\0\\34\\N\\N\\0\\01\\30\\A\\A\\0\\Y\\D\\33\\2\\I\\E\\0\\0");
  EXPECT_EQ(s.rig.read_file(index_file), index_bytes({{"acme sa", 3},
                                                      {"ACME SA", 5},
                                                      {"ACME SA", 8},
                                                      {"COMPRADORA", 1},
                                                      {"Zeta", 7},
                                                      {"ÉXITO COMERCIAL"_cp, 2},
                                                      {"ÑANDU"_cp, 6}}));
  EXPECT_EQ(s.rig.row(23, 70, 6), "100.0%");
  EXPECT_EQ(s.rig.files.record_length(rec::channel::index), 34);

  // Supplier 10 counts once the limit takes it in.
  index.supplier_limit = 10;
  search.build_and_sort();
  EXPECT_EQ(index.index_count, 9);
  index.read_entry(1);
  EXPECT_EQ(index.supplier_name_entry.get(index.supplier_name_entry.supplier_number), 10);
}

// A supplier list shorter than the limit: a read past its end gives zero
// bytes, which would pass for status 0. Neither index walking the list
// holds such a number: index 090, named from the list, nor the directory
// index, named from the purchasing data. The progress of both ends full.
TEST(SupplierIndexes, NumbersPastTheEndOfTheListAreNotInUse) {
  struct Case {
    kits::NameIndexKind kind;
    bool opens_purchasing_data;  // the source of the directory's names
  };
  for (const Case& c :
       {Case{kits::NameIndexKind::supplier_name, false}, Case{kits::NameIndexKind::supplier_directory, true}}) {
    SCOPED_TRACE(c.opens_purchasing_data ? "directory index" : "index 090");
    SupplierRig s({supplier(1, "COMPRADORA"), supplier(4, "FERRETERIA")}, 6);
    common::CommonRoutines r{s.rig.platform};
    SupplierRig::set_shared(r.shared);
    kits::NameIndex index{r, c.kind};
    index.supplier_limit = 9;
    ASSERT_EQ(build_and_sort(s, index,
                             [&] {
                               if (c.opens_purchasing_data)
                                 r.open_file<rec::SupplierRecord>(rec::channel::suppliers,
                                                                  s.names.purchasing_file("POC"));
                             })
                  .kind,
              Outcome::Kind::Returned);
    ASSERT_EQ(index.index_count, 2);
    std::vector<int> numbers;
    for (long n = 1; n <= index.index_count; ++n) {
      index.read_entry(n);
      numbers.push_back(c.kind == kits::NameIndexKind::supplier_name
                            ? index.supplier_name_entry.get(index.supplier_name_entry.supplier_number)
                            : index.supplier_directory_entry.get(index.supplier_directory_entry.supplier_number));
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 4}));
    EXPECT_EQ(s.rig.row(23, 70, 6), "100.0%");
    if (c.kind == kits::NameIndexKind::supplier_name) {
      EXPECT_EQ(s.rig.read_file(index_file), index_bytes({{"COMPRADORA", 1}, {"FERRETERIA", 4}}));
    }
  }
}

// A caller that never set the limit builds an empty index.
TEST(SupplierNameIndex, WithoutALimitTheIndexIsEmpty) {
  SupplierRig s;
  Search search(s);
  search.build_and_sort();
  EXPECT_EQ(search.search.index.index_count, 0);
  EXPECT_TRUE(s.rig.read_file(index_file).empty());
}

TEST(SupplierPopUp, ListsEveryMatchWithItsNumberInTheBox) {
  SupplierRig s;  // 1 COMPRADORA DEL NORTE SA, 2 FERRETERIA LA PALMA, 4 PAPELERIA DEL CENTRO, 5 QUIMICOS DEL BAJIO
  Search search(s);
  EXPECT_EQ(search.pop_up(9, "{Enter}").kind, Outcome::Kind::KeysExhausted);
  auto& rig = s.rig;
  EXPECT_EQ(
      rig.row(6, 11, 37), "┌" + [] {
        std::string l;
        for (int i = 0; i < 35; ++i) l += "─";
        return l;
      }() + "┐");
  EXPECT_EQ(rig.row(7, 11, 37), "│   1 COMPRADORA DEL NORTE SA       │");
  EXPECT_EQ(rig.row(8, 12, 35), "   2 FERRETERIA LA PALMA           ");
  EXPECT_EQ(rig.row(9, 12, 35), "   4 PAPELERIA DEL CENTRO          ");
  EXPECT_EQ(rig.row(10, 12, 35), "   5 QUIMICOS DEL BAJIO            ");
  EXPECT_EQ(rig.row(11, 12, 35), std::string(35, ' '));
  EXPECT_EQ(rig.row(21, 11, 1), "└");
  EXPECT_EQ(rig.row(21, 47, 1), "┘");
  EXPECT_EQ(rig.attr(7, 12), pc::attribute_of(14, 4));
  EXPECT_EQ(rig.row(23, 2, 38), " Fin de archivo...  <C> para continuar");
  EXPECT_EQ(rig.console.bell_count(), 1);

  // Only a capital C leaves the end of the list; the screen comes back whole.
  SupplierRig t;
  Search again(t);
  EXPECT_EQ(again.pop_up(9, "{Enter}cx").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(t.rig.console.bell_count(), 3);
  EXPECT_EQ(t.rig.row(8, 12, 35), "   2 FERRETERIA LA PALMA           ");
}

TEST(SupplierPopUp, TextsAndEndings) {
  struct Case {
    const char* what;
    const char* keys;
    const char* first_line;  // row 7 of the box, or what row 23 shows
    const char* row_23;
  };
  const std::vector<Case> cases = {
      {"a text inside the name", "DEL{Enter}", "   1 COMPRADORA DEL NORTE SA       ",
       " Fin de archivo...  <C> para continuar"},
      {"small letters do not match capitals", "palma{Enter}", "                                   ",
       " No encontró el insumo..."},
      {"the search text is typed in the name cell", "PALMA{Enter}", "   2 FERRETERIA LA PALMA           ",
       " Fin de archivo...  <C> para continuar"},
  };
  for (const Case& c : cases) {
    SupplierRig s;
    Search search(s);
    EXPECT_EQ(search.pop_up(9, c.keys).kind, Outcome::Kind::KeysExhausted) << c.what;
    EXPECT_EQ(s.rig.row(7, 12, 35), c.first_line) << c.what;
    const std::string row = c.row_23;
    EXPECT_EQ(s.rig.row(23, 2, static_cast<int>(pc::utf8_to_cp437(row).size())), row) << c.what;
  }

  // Esc at the text, C after the list, any key after nothing found: the
  // screen as it was and the index channel closed.
  for (const char* keys : {"{Esc}", "{Enter}C", "zzz{Enter}x"}) {
    SupplierRig t;
    Search u(t);
    EXPECT_EQ(u.pop_up(9, keys).kind, Outcome::Kind::Returned) << keys;
    EXPECT_TRUE(u.screen_restored()) << keys;
    EXPECT_FALSE(t.rig.files.is_open(rec::channel::index)) << keys;
  }
}

// The help line while the text is asked.
TEST(SupplierPopUp, HelpLine) {
  SupplierRig s;
  Search search(s);
  search.pop_up(9, "");
  EXPECT_EQ(s.rig.row(23, 2, 48), " Nombre del proveedor a buscar.  Enter es todos.");
  EXPECT_EQ(s.rig.row(9, 17, 30), std::string(30, ' '));
  EXPECT_EQ(s.rig.attr(9, 17), pc::attribute_of(14, 4));
}

// KEFUNA: F8 at the number prompt, then the number asked again on the form
// as it was; a supplier added after the first search is not listed by a
// later one of the same run.
TEST(SupplierPopUp, AtTheMaintenancesNumberPrompt) {
  SupplierRig s;
  const Outcome out = s.run<entry::Kefuna>("{F8}{Enter}C3{Enter}NUEVO PROVEEDOR{Enter}" +
                                           std::string("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}") +
                                           "1{F8}NUEVO{Enter}");
  EXPECT_EQ(out.kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(s.list_record(3).get(rec::SupplierStatusRecord::status), 0);
  EXPECT_EQ(s.rig.row(23, 2, 25), " No encontró el insumo...");
  EXPECT_EQ(s.rig.row(7, 12, 35), std::string(35, ' '));

  SupplierRig t;
  EXPECT_EQ(t.run<entry::Kefuna>("{F8}{Enter}C").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(t.rig.row(23, 2, 39), " Indique 0000 para número autoasignado.");
  EXPECT_EQ(t.rig.row(9, 17, 30), std::string(30, ' '));
  EXPECT_FALSE(t.rig.files.is_open(rec::channel::index));
  EXPECT_TRUE(t.rig.exists(index_file));
}

// LEXUPA: F8 leaves the supplier shown and the browse where it stood.
TEST(SupplierPopUp, AtTheQuerysNumberPrompt) {
  SupplierRig s;
  EXPECT_EQ(s.run<queries::Lexupa>("{Enter}{F8}{Enter}C").kind, Outcome::Kind::KeysExhausted);
  EXPECT_EQ(s.rig.row(7, 17, 4), "   2");
  EXPECT_EQ(s.rig.row(9, 17, 19), "FERRETERIA LA PALMA");
  EXPECT_EQ(s.rig.row(23, 2, 21), " Número de proveedor.");

  SupplierRig t;
  t.run<queries::Lexupa>("{Enter}{F8}{Enter}C{Enter}");
  EXPECT_EQ(t.rig.row(7, 17, 4), "   4");
}

}  // namespace
