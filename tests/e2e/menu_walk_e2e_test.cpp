// Every entry of the menu once, in a real terminal on a fresh demo set with
// every program of the system installed: each entry starts its program,
// whose screen replaces the menu's, and the program's Esc hands back to the
// menu. "No existe..." stands only for the outside program that is not
// installed (the catalogue system's supplies maintenance).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tests/support/system_session.hpp"

namespace {

using testing_support::SystemSession;
using testing_support::TmuxSession;

struct Entry {
  const char* keys;     // from the main pull-down: the entries' digits, or a function key
  const char* program;  // the executable, or nullptr for the outside program
  const char* header;   // the program's title at row 3, column 3
  // What leaves the program's first screen for the menu (Esc unless given).
  const char* leave = nullptr;
};

const Entry entries[] = {
    {"11", "kefuna", "Alta de proveedores"},
    {"12", nullptr, nullptr},  // \KALUNE4\GOMEXI, an outside program not installed here
    {"131", "dabuke", "Proveedores concurso"},
    {"132", "tamezu", "Orden de compra"},
    {"133", "yamupe", "Cotizaciones"},
    {"211", "lexupa", "Datos generales"},
    {"212", "qulave", "Directorio proveedores"},
    {"22", "havetu", "Consulta insumos"},
    {"231", "povita", "Cotización solicitada", "C"},
    {"232", "sobeki", "Cotización x proveedor"},
    {"233", "jekota", "Comparativo precios"},
    {"234", "mipose", "Concurso proveedores"},
    {"241", "nukemi", "Orden de compra"},
    {"242", "gapimu", "Ordenes de compra"},
    {"311", "vopeku", "Directorio proveedores"},
    {"312", "hulike", "Directorio proveedores"},
    {"321", "fuxelo", "Reporte de insumos"},
    {"322", "lokipa", "Solicitud de precios"},
    {"331", "nebazu", "Cotización solicitada"},
    {"332", "zuneka", "Cotización x proveedor"},
    {"333", "tibogu", "Comparativo precios"},
    {"334", "peliva", "Resultado concurso"},
    {"3411", "kivole", "Ordenes de compra"},
    {"3412", "mutaxe", "Ordenes de compra"},
    {"342", "wimalu", "Ordenes de compra"},
    {"411", "semilo", "Aumentar proveedores"},
    {"412", "viruke", "Aumentar ordenes compra"},
    {"42", "rugaxe", "Baja de folios"},
    {"43", "toxapu", "Modificar folio"},
    {"44", "wubena", "Tipo de cambio"},
    // The bar's function keys, from the main pull-down.
    {"F1", "lexupa", "Datos generales"},
    {"F2", "dabuke", "Proveedores concurso"},
    {"F3", "tamezu", "Orden de compra"},
    {"F4", "yamupe", "Cotizaciones"},
    {"F5", "nebazu", "Cotización solicitada"},
    {"F6", "kivole", "Ordenes de compra"},
    {"F7", "mutaxe", "Ordenes de compra"},
};

constexpr std::string_view menu_title = "Menú Principal";

// Polls until the title at row 3, column 3 is `title` (want) or is no longer
// the menu's (want empty); false when the time runs out.
bool title_becomes(const TmuxSession& t, std::string_view want) {
  const std::string_view shown = want.empty() ? menu_title : want;
  int columns = 0;  // UTF-8 characters
  for (const char c : shown) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  for (int i = 0; i < 500; ++i) {
    const std::string now = t.text_at(3, 3, columns);
    if (want.empty() ? now != menu_title : now == want) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(MenuWalkEndToEnd, EveryEntryStartsItsProgramAndComesBack) {
  if (!testing_support::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  // Every executable of the system that is built.
  SystemSession s(SystemSession::every_program());
  ASSERT_TRUE(s.start_at_menu());

  for (const Entry& e : entries) {
    SCOPED_TRACE(e.keys);
    if (e.keys[0] == 'F') s->send_key(e.keys);
    else s->send_text(e.keys);
    if (!e.program) {
      // The one outside program of the menu, not installed here.
      ASSERT_TRUE(s.shows("No existe..."));
      s->send_text("x");
    } else {
      ASSERT_TRUE(std::filesystem::exists(s.bin() / e.program)) << e.program << " is not built";
      ASSERT_TRUE(title_becomes(s.terminal(), e.header)) << e.program << "\n" << s->screen_text();
      if (e.leave) s->send_text(e.leave);
      else s->send_key("Escape");
    }
    // Back at the main pull-down, ready for the next entry.
    ASSERT_TRUE(title_becomes(s.terminal(), menu_title) && s.at_menu()) << s->screen_text();
    ASSERT_TRUE(s.shows("4) Mantenimiento"));
  }
}

}  // namespace
