/*
 * Runs the editor program on the terminal and returns its result.
 */
#include "editor/editor_program.h"
#include "platform/program_start.h"

int main() { return grx::RunOnTerminal(grx::RunEditorProgram); }
