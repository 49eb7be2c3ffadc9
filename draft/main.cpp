#include "draft/draft_program.h"
#include "platform/program_start.h"

int main() { return grx::RunOnTerminal(grx::RunDraftProgram); }
