#include "common/runner.hpp"

#include <cstdio>
#include <exception>

#include "common/records/channels.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "platform/errors.hpp"
#include "platform/program.hpp"
#include "platform/terminal.hpp"

namespace common {

namespace {

using namespace pc::literals;

constexpr const char* needs_startup_text =
    "Este programa forma parte del sistema de compras; el sistema se inicia con DUVANE.";
constexpr const char* bad_block_text =
    "No se pudo leer el estado del sistema que dejó el programa anterior; inicie el sistema con DUVANE.";
constexpr const char* no_terminal_text = "Este programa necesita una terminal de al menos 80 x 25.";

// Writes to the shell's stderr, so a caller that holds a started terminal restores it first.
void tell(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

// Everything a running program stands on, in the order it is built.
struct Machine {
  // Members are destroyed in reverse order, so the platform goes before the parts it was built
  // from, and the console before its terminal. run_executable initialises the fields by position,
  // so a change here must be matched there.
  pc::Settings settings;
  std::unique_ptr<pc::TerminalBackend> terminal;
  std::unique_ptr<pc::Console> console;
  std::unique_ptr<pc::RecordFiles> files;
  std::unique_ptr<pc::Printer> printer;
  pc::Clock clock;
  std::unique_ptr<pc::PosixProgramControl> programs;
  std::unique_ptr<pc::Platform> platform;

  // Ends of the run: files closed, printer job finished, terminal given back.
  void close_down() {
    // Needs files, printer and terminal to be set, so it may be called only once run_executable
    // has built them all.
    files->close_all();
    printer->end_job();
    terminal->restore();
  }
};

int hand_over(Machine& m, CommonRoutines& program, const std::string& target) {
  pc::StateBlock block;
  block.shared_state = program.shared.encode();
  block.screen = m.console->screen();
  block.foreground = m.console->foreground();
  block.background = m.console->background();
  for (const auto& c : m.files->open_channels()) {
    // Only kept channels travel in the block; the others are closed, and a failing close does not
    // stop the hand-over.
    if (m.programs->is_kept(c.channel)) block.channels.push_back(c);
    else (void)m.files->close(c.channel);
  }
  // Passes on the mode found before the first program of the run, so that whichever program ends
  // last can restore it.
  block.terminal_mode = m.terminal->original_mode();
  m.printer->end_job();
  // Output still held in this process would be lost when exec replaces it.
  m.console->flush();
  const int e = m.programs->exec_system_program(target, block);

  // The next program did not start: say so where the user looks, then end.
  std::string text = "No se puede iniciar "_cp;
  text += target;
  text += " (error ";
  text += std::to_string(e);
  text += "). Pulse una tecla."_cp;
  m.console->set_color(15, 4);
  m.console->locate(23, 1);
  m.console->write(text);
  (void)m.console->wait_key();
  // Comes after the key press, since restoring the terminal earlier could take the message away
  // before it is read.
  m.close_down();
  tell(pc::cp437_to_utf8(text));
  return 1;
}

int replace(Machine& m, const std::string& target) {
  for (const auto& c : m.files->open_channels())
    if (!m.programs->is_kept(c.channel)) (void)m.files->close(c.channel);
  m.printer->end_job();
  (void)m.programs->exec_outside_program(target);
  // It could not be started after all: said on the shell, not taken as done.
  m.close_down();
  tell("No se puede iniciar " + target + ".");
  return 1;
}

int run_program(Machine& m, const ProgramFactory& make, const std::optional<pc::StateBlock>& block,
                std::string_view program_name) {
  std::unique_ptr<CommonRoutines> program;
  try {
    program = make(*m.platform);
    if (block && !program->shared.decode(block->shared_state)) {
      program.reset();
      m.close_down();
      tell(bad_block_text);
      return 1;
    }
    program->run();
  } catch (const pc::ProgramExit& e) {
    switch (e.kind) {
      case pc::ProgramExit::Kind::HandOver:
        if (!program) break;
        return hand_over(m, *program, e.target);
      case pc::ProgramExit::Kind::Replace:
        return replace(m, e.target);
      case pc::ProgramExit::Kind::EndToOs:
        m.close_down();
        if (!e.message.empty()) tell(e.message);
        return 0;
      case pc::ProgramExit::Kind::Fatal:
        m.close_down();
        if (!e.message.empty()) tell(e.message + " (" + std::string(program_name) + ")");
        return 1;
    }
    m.close_down();
    return 1;
  } catch (const std::exception& e) {
    m.close_down();
    tell(std::string("Error interno: ") + e.what());
    return 1;
  } catch (...) {
    m.close_down();
    tell("Error interno.");
    return 1;
  }
  // A program that simply returns ends to the operating system.
  m.close_down();
  return 0;
}

}  // namespace

int run_executable(const ProgramFactory& make, bool needs_state, std::string_view program_name) {
  Machine m{pc::Settings::from_environment(), {}, {}, {}, {}, {}, {}, {}};

  std::optional<pc::StateBlock> block;
  if (pc::receive_state_block(block) != 0) {
    pc::give_back_plain_terminal();
    tell(bad_block_text);
    return 1;
  }
  if (needs_state && !block) {
    tell(needs_startup_text);
    return 1;
  }

  m.terminal = pc::TerminalBackend::start(pc::TerminalStart{block ? block->terminal_mode : std::nullopt,
                                                            m.settings.esc_wait_ms, block ? &block->screen : nullptr});
  if (!m.terminal) {
    if (block) pc::give_back_plain_terminal();
    tell(no_terminal_text);
    return 1;
  }
  m.console = std::make_unique<pc::Console>(*m.terminal);
  m.files = std::make_unique<pc::RecordFiles>(m.settings);
  if (block) {
    m.console->screen() = block->screen;
    m.console->set_color(block->foreground, block->background);
    for (const auto& c : block->channels) {
      if (m.files->adopt(c) != 0) {
        m.files->close_all();
        m.terminal->restore();
        tell(bad_block_text);
        return 1;
      }
    }
  }
  m.printer = pc::make_printer(m.settings.printer);
  m.programs =
      std::make_unique<pc::PosixProgramControl>(m.settings, *m.files, m.terminal.get(), rec::channel::kept_open);
  m.platform =
      std::make_unique<pc::Platform>(pc::Platform{m.settings, *m.console, *m.files, *m.printer, m.clock, *m.programs});
  return run_program(m, make, block, program_name);
}

}  // namespace common
