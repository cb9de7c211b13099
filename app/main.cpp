/*
 * Passes the arguments after the program name to RunProgram and exits with its result.
 */
#include <string>
#include <vector>

#include "app/kynex_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kynex::RunProgram(args);
}
