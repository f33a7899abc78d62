// SPDX-License-Identifier: MIT
// "--version" and "--help": what a person at a terminal may ask a checker.
//
// Only an argument 1 that is exactly one of the two counts. A testing system
// always passes the full score there, and every other argument 1 keeps its
// meaning (the full score as "%d" reads it, or perm-judge's usage text when
// there is no argument at all), so no test ever meets these texts.
#pragma once

#include <optional>
#include <string>

#include "frame/checker_settings.h"

namespace judge {

// The text that "--version" or "--help" as the whole of argument 1 asks
// for, or nothing when argument 1 is anything else or missing.
std::optional<std::string> program_info_text(const CheckerDefinition& checker, int argc, char** argv);

// Prints that text on standard output and returns true; returns false,
// printing nothing, when argument 1 asks for neither. No report is touched.
bool print_program_info(const CheckerDefinition& checker, int argc, char** argv);

}  // namespace judge
