/*
 * Passes the command-line arguments, without the program name, to runEntry.
 */
#include <string>
#include <vector>

#include "app/entry.h"

int main(int argc, char** argv) {
  sonavela::runEntry(std::vector<std::string>(argv + 1, argv + argc));
  return 0;
}
