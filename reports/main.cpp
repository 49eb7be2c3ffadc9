/*
 * Runs the report program; its result becomes the exit status.
 */
#include "platform/program_start.h"
#include "reports/report_program.h"

int main() { return grx::RunOnTerminal(grx::RunReportProgram); }
