/*
 * Passes the command line unchanged to cli_main, whose return value becomes the process exit
 * status.
 */
#include "cli.h"

int main(int argc, char **argv) { return vuvgen::cli_main(argc, argv); }
