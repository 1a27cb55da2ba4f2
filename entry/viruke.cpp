/*
 * Opens the purchasing files, runs the enlargement dialog and ends the program.
 */
#include "entry/viruke.hpp"

namespace entry {

void Viruke::run() {
  files.open_purchasing_files();
  enlargement.enlarge_dialog();
  files.end_program();
}

}  // namespace entry
