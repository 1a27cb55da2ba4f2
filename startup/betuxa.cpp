#include "startup/betuxa.hpp"

#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "startup/start_flag.hpp"

namespace startup {

using namespace pc::literals;

namespace {

// Decides which other member of MenuItem counts: opens for Open, program for HandOver, neither for
// Child.
enum class Does { Open, HandOver, Child };

struct MenuItem {
  std::string text;
  Does does;
  Betuxa::Pulldown opens;    // Does::Open
  std::string_view program;  // Does::HandOver
};

struct PulldownSpec {
  int top, left, bottom, right;
  std::vector<MenuItem> items;
};

MenuItem opens(std::string text, Betuxa::Pulldown p) { return {std::move(text), Does::Open, p, {}}; }
MenuItem hands_to(std::string text, std::string_view program) {
  // Main only fills the unused member here; a HandOver item does not open a box.
  return {std::move(text), Does::HandOver, Betuxa::Main, program};
}

// The tree of pull-downs: box (top, left, bottom, right) and items.
const std::array<PulldownSpec, Betuxa::pulldown_count>& tree() {
  using B = Betuxa;
  static const std::array<PulldownSpec, B::pulldown_count> t{{
      {8,
       10,
       13,
       35,
       {opens("1) Alta, Bajas y Modif", B::A), opens("2) Consultas", B::C), opens("3) Reportes", B::R),
        opens("4) Mantenimiento", B::M)}},
      {11,
       24,
       15,
       42,
       {hands_to("1) Proveedores", "KEFUNA"), {"2) Insumos", Does::Child, B::Main, {}}, opens("3) Concurso", B::A3)}},
      {14,
       37,
       18,
       58,
       {hands_to("1) Proveedores", "DABUKE"), hands_to("2) Orden de compra", "TAMEZU"),
        hands_to("3) Cotizaciones", "YAMUPE")}},
      {11,
       24,
       16,
       47,
       {opens("1) Proveedores", B::C1), hands_to("2) Insumos", "HAVETU"), opens("3) Cotizaciones", B::C3),
        opens("4) Ordenes de compra", B::C4)}},
      {14, 37, 17, 58, {hands_to("1) Datos Generales", "LEXUPA"), hands_to("2) Directorio", "QULAVE")}},
      {14,
       37,
       19,
       56,
       {hands_to("1) Solicitada", "POVITA"), hands_to("2) Por proveedor", "SOBEKI"),
        hands_to("3) Comparativo", "JEKOTA"), hands_to("4) Concurso", "MIPOSE")}},
      {14, 37, 17, 60, {hands_to("1) Concurso actual", "NUKEMI"), hands_to("2) Ordenes de compra", "GAPIMU")}},
      {11,
       24,
       16,
       47,
       {opens("1) Proveedores", B::R1), opens("2) Insumos", B::R2), opens("3) Cotizaciones", B::R3),
        opens("4) Ordenes de compra", B::R4)}},
      {14, 37, 17, 64, {hands_to("1) Datos Generales", "VOPEKU"), hands_to("2) Directorio telefónico"_cp, "HULIKE")}},
      {14,
       37,
       17,
       63,
       {hands_to("1) Catálogo de insumos"_cp, "FUXELO"), hands_to("2) Solicitud de precios", "LOKIPA")}},
      {14,
       37,
       19,
       56,
       {hands_to("1) Solicitada", "NEBAZU"), hands_to("2) Por proveedor", "ZUNEKA"),
        hands_to("3) Comparativo", "TIBOGU"), hands_to("4) Concurso", "PELIVA")}},
      {14, 37, 17, 60, {opens("1) Concurso actual", B::R41), hands_to("2) Ordenes de compra", "WIMALU")}},
      {13, 50, 16, 72, {hands_to("1) Papel stock", "KIVOLE"), hands_to("2) Forma preimpresa", "MUTAXE")}},
      {11,
       24,
       16,
       55,
       {opens("1) Aumentar archivos", B::M1), hands_to("2) Baja de folios", "RUGAXE"),
        hands_to("3) Modificar número de folio"_cp, "TOXAPU"), hands_to("4) Modificar tipo de cambio", "WUBENA")}},
      {14, 47, 17, 70, {hands_to("1) Proveedores", "SEMILO"), hands_to("2) Ordenes de compra", "VIRUKE")}},
  }};
  return t;
}

// The programs of F1 to F7.
constexpr std::array<std::string_view, 7> function_key_programs{"LEXUPA", "DABUKE", "TAMEZU", "YAMUPE",
                                                                "NEBAZU", "KIVOLE", "MUTAXE"};

}  // namespace

// Does not return: the program ends through the two leave methods, which are reached from inside
// the loops.
void Betuxa::run() {
  // Every return to the menu, and every hand-over that could not start,
  // begins it afresh.
  for (;;) {
    start_menu();
    main_pulldown_loop();
  }
}

void Betuxa::start_menu() {
  pulldown_selection.fill(1);
  pulldown_drawn.fill(0);
  clear_screen();
  draw_frame_79_sep4();
  screen_title = "SISTEMA ORDENES DE COMPRA";
  header_left_text = "Menú Principal"_cp;
  draw_screen_header();
  shade_area(5, 20, 3, 75);
  menu.draw_function_key_bar(22, "Consulta,Proveed", "Proveed,Concurso", "Captura,OrdenC", "Cotiza,Proveed",
                             "Reporte,OrdenC", "OrdenC,Stock", "OrdenC,PreImpr", "Salir del,Sistema");
}

void Betuxa::run_menu_pulldown(Pulldown p) {
  const PulldownSpec& spec = tree()[p];
  // Element 0 is an empty filler, so that item numbers count from 1 as the selections do.
  menu.menu_items.assign(1, std::string{});
  for (const auto& item : spec.items) menu.menu_items.push_back(item.text);
  menu.run_pulldown(spec.top, spec.left, spec.bottom, spec.right, static_cast<int>(spec.items.size()), 257,
                    pulldown_selection[p], pulldown_drawn[p], menu_key);
  // The drawn flag serves one call only. It is set to 1 just before a box is shown again from a
  // restored screen, and cleared here so that later calls draw the box anew.
  pulldown_drawn[p] = 0;
}

void Betuxa::main_pulldown_loop() {
  for (;;) {
    run_menu_pulldown(Main);
    if (menu_key == 27) leave_with_esc();
    const int selection = pulldown_selection[Main];
    // Selections 101 to 108 are F1 to F8; lower ones are item numbers, so 3 picks items[2], the
    // reports box.
    if (selection >= 101 && selection <= 108) {
      if (!function_key_action(selection)) return;
      continue;
    }
    const auto& items = tree()[Main].items;
    if (selection < 1 || selection > static_cast<int>(items.size())) continue;
    // Reads opens without looking at does, so each item of the main box must be an Open one. Back
    // and ToMain both stay in this loop; only Restart returns to run, which paints the menu again.
    if (open_pulldown(items[static_cast<std::size_t>(selection - 1)].opens, Main, 1) == Next::Restart) return;
  }
}

// Level 1 is a box opened from Main. The deepest path is Main, R, R4, R41, which uses level 3 and
// so the last of the three buffers; a deeper tree needs a larger level_buffer.
Betuxa::Next Betuxa::open_pulldown(Pulldown p, Pulldown parent, int level) {
  pc::ScreenBuffer& buffer = level_buffer[static_cast<std::size_t>(level - 1)];
  // Saved before the new box is drawn, so the picture still shows the parent box, which Esc brings
  // back without drawing it again.
  save_screen(no_retrace_flag, buffer);
  for (;;) {
    run_menu_pulldown(p);
    if (menu_key == 27) {
      restore_screen(no_retrace_flag, buffer);
      pulldown_drawn[parent] = 1;
      return Next::Back;
    }
    const int selection = pulldown_selection[p];
    if (selection >= 101 && selection <= 108) {
      if (!function_key_action(selection)) return Next::Restart;
      continue;
    }
    const auto& items = tree()[p].items;
    if (selection < 1 || selection > static_cast<int>(items.size())) continue;
    const MenuItem& item = items[static_cast<std::size_t>(selection - 1)];
    switch (item.does) {
      case Does::HandOver:
        // A program that could not start gives up all levels at once, up to run.
        if (!hand_over_to(item.program)) return Next::Restart;
        break;
      case Does::Child:
        run_supplies_maintenance();
        return Next::ToMain;
      case Does::Open: {
        const Next next = open_pulldown(item.opens, p, level + 1);
        // Only Back stays at this level; ToMain and Restart are passed up unchanged through every
        // open box.
        if (next != Next::Back) return next;
        break;
      }
    }
  }
}

// False when the program could not be started: the menu then starts afresh.
bool Betuxa::function_key_action(int selection) {
  // Must come before the table lookup: the table has seven entries, 101 to 107, and 108 would
  // index past its end. F3, for example, is 103 and takes entry 2, TAMEZU.
  if (selection == 108) leave_with_f8();
  return hand_over_to(function_key_programs[static_cast<std::size_t>(selection - 101)]);
}

bool Betuxa::hand_over_to(std::string_view program) {
  std::string path = "\\DUVANE\\";
  path += program;
  if (hand_over(path) == 0) return true;
  // The message comes first, because the false returned here leads to a fresh menu that clears the
  // screen.
  show_not_found();
  return false;
}

void Betuxa::run_supplies_maintenance() {
  // A program of this system set in the catalogue system's place is handed
  // the run like any program, and its hand-back shows the main pull-down,
  // as after the child; run as a child, its own hand-back would start a
  // second menu inside this one.
  if (const auto program = stand_in_program("\\KALUNE4\\GOMEXI")) {
    if (hand_over(*program) != 0) show_not_found();
  } else if (run_child("\\KALUNE4\\GOMEXI") != 0) {
    show_not_found();
  }
  // Done whether or not the maintenance started. Buffer 0 was saved when the first-level box
  // opened, so it shows the main box still drawn, and the flag is set to match.
  restore_screen(no_retrace_flag, level_buffer[0]);
  pulldown_drawn[Main] = 1;
}

void Betuxa::write_start_flag() { write_start_flag_file(*this, "1"); }

void Betuxa::leave_with_esc() {
  // Comes before the flag is written, because write_start_flag opens and closes its own file.
  close_all_files();
  write_start_flag();
  // An outside program that no setting names is not installed here and is
  // passed over; one that is named and cannot be started is reported.
  if (outside_program_named("\\DUVANE\\PIRUTE") && run_child("\\DUVANE\\PIRUTE") != 0) show_not_found();
  if (replace_with("VELMO2") != 0) end_to_os();
  end_to_os();  // replace_with does not return when it starts
}

// Writes the same flag as Esc, so the next start is quick as well, but puts VELMO in this
// program's place instead of VELMO2 and does not run PIRUTE.
void Betuxa::leave_with_f8() {
  write_start_flag();
  if (replace_with("VELMO") != 0) end_to_os();
  end_to_os();
}

}  // namespace startup
