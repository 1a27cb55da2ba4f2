// demodata FOLDER: writes the demo data set into FOLDER.
#include <cstdio>
#include <exception>

#include "tools/demo_data.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demodata FOLDER\n");
    return 2;
  }
  try {
    demo::build_demo_data(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("demo data written to %s (access key 1234)\n", argv[1]);
  return 0;
}
