// Every fixed channel number of the system. A file has the same channel in
// every program, so these are the only channel numbers the code names.
#pragma once

namespace rec::channel {

// The sibling files the start-up program opens and every program finds
// open, through every hand-over, until the user leaves.
inline constexpr int company = 4;
inline constexpr int inventory = 9;
inline constexpr int sibling_7 = 12;
inline constexpr int sibling_8 = 13;
inline constexpr int supplier_list = 14;
inline constexpr int kept_open[] = {company, inventory, sibling_7, sibling_8, supplier_list};

// The supplies catalogue.
inline constexpr int catalogue = 7;

// The purchasing files.
inline constexpr int orders = 23;
inline constexpr int tender_lines = 24;
inline constexpr int suppliers = 25;
inline constexpr int ioc = 26;
inline constexpr int tender_control = 27;

// Index files ("102", "090", "084" on the first, "085" on the second).
inline constexpr int index = 22;
inline constexpr int group_index = 32;

// The small files, each opened, used at record 1 and closed at once.
inline constexpr int small_file = 11;

// Only in the start-up program and the file creation: the two file lists
// (TORVAL.ZOT, TORVAL.KLN), the catalogue and its control file as the
// start-up opens them, and the inventory-system files that only the file
// creation opens.
inline constexpr int file_list = 6;
inline constexpr int startup_catalogue = 1;
inline constexpr int startup_catalogue_control = 2;
inline constexpr int sibling_1 = 1;
inline constexpr int sibling_2 = 2;
inline constexpr int sibling_3 = 3;
inline constexpr int sibling_5 = 5;

}  // namespace rec::channel
