#include <cstdlib>
#include <iostream>

#include "draft/draft_program.h"
#include "platform/program_start.h"

int main() {
  // A seed that cannot be used is refused before the terminal is touched:
  // a draft that silently ran on another seed could not be repeated.
  const char* seed = std::getenv("GRX_SEED");
  if (const auto problem = grx::SeedProblem(seed != nullptr ? seed : "")) {
    std::cerr << "grxdraft: " << *problem << "\n";
    return 2;
  }
  return grx::RunOnTerminal(grx::RunDraftProgram);
}
