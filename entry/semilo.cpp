/*
 * Opens the purchasing files, runs the supplier enlargement, then ends the program.
 */
#include "entry/semilo.hpp"

namespace entry {

void Semilo::run() {
  files.open_purchasing_files();
  enlargement.enlarge_dialog();
  files.end_program();
}

}  // namespace entry
