/*
 * Hands the command line to ProgramMain and returns its exit code.
 */
#include "app/program_main.h"

int main(int argc, char** argv) { return mq::ProgramMain(argc, argv); }
