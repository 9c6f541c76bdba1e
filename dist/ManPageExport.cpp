// Writes the manual page from the table --help prints, so the two cannot disagree:
//   ManPageExport FILE
#include <cstdio>
#include <fstream>

#include "app/HelpTable.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ManPageExport FILE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << skirmora::HelpTable::ManPage();
  out.close();
  if (!out) {
    std::fprintf(stderr, "ManPageExport: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
