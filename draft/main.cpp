#include <cstdlib>
#include <iostream>

#include "draft/draft_program.h"
#include "platform/program_start.h"
#include "vocabulary/message_text.h"

int main() {
  // A seed that cannot be used is refused before the terminal is touched:
  // a draft that silently ran on another seed could not be repeated.
  if (const char* seed = std::getenv("GRX_SEED"); seed != nullptr && *seed != '\0' && !grx::ParseSeed(seed)) {
    std::cerr << "grxdraft: GRX_SEED must be a whole number from 0 to 4294967295, not " << grx::Quoted(seed) << "\n";
    return 2;
  }
  return grx::RunOnTerminal(grx::RunDraftProgram);
}
