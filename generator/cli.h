#pragma once

namespace vuvgen {

// The command line of vuvgen; returns the process exit status (non-zero after any failed solve).
int cli_main(int argc, const char *const *argv);

} // namespace vuvgen
