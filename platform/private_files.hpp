// Files of one copy of the system's own, made in the folder of the data
// files they serve: the sorted file the sort kit writes before it takes the
// name of the file sorted, and the work file an index is built in. Another
// copy on the same folder never reads or writes them, and none of them
// outlives its copy for good:
//   - an unnamed file is gone when its descriptor is closed, however the
//     program ends (a kill included);
//   - a named one, ".sort-XXXXXX", is marked as its copy's own by the
//     host's advisory lock of its open file for as long as the descriptor
//     stays open; the mark goes with the copy, however it ends, and the
//     next named file made in that folder first removes the files whose
//     mark is gone.
// On a file system without the locks no named file is taken for a
// leftover: nothing tells a live copy's from a dead one's there.
#pragma once
#include <string>

namespace pc {

struct PrivateFile {
  int fd = -1;
  std::string path;  // empty for an unnamed file
};

// A new, empty, named file in `folder`, held as this copy's own until the
// descriptor is closed; the caller renames or removes it. 0 or the errno.
int make_named_private_file(const std::string& folder, PrivateFile& file);

// A new, empty file in `folder` under no name. 0 or the errno.
int make_unnamed_private_file(const std::string& folder, PrivateFile& file);

// Removes the named private files of `folder` whose copy has ended; the
// number removed.
int remove_private_leftovers(const std::string& folder);

}  // namespace pc
