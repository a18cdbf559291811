#pragma once

#include <iosfwd>
#include <string>

namespace furrow {

// `furrow prefs`: prints every stored key and value as KEY=VALUE lines sorted by key. Keys
// are printed escaped so that each line splits at its first unescaped '=': backslash as \\,
// '=' as \=, newline as \n, carriage return as \r, tab as \t, other control bytes as \xHH.
// Prints nothing when no store exists yet (and does not create one). Only reads: a damaged or
// unreadable store is reported on `err` and left as it is, for the game to deal with at its
// next start. Returns the exit code.
int RunPrefsCommand(const std::string& dataDir, std::ostream& out, std::ostream& err);

// `furrow reset`: erases the store after asking "Erase all saved progress in <path>? [y/N]"
// on `out`; only "y" or "yes" (any case) erases, anything else or end of input keeps it.
// `yes` erases without asking. Returns the exit code: 0 also when the player declines.
int RunResetCommand(const std::string& dataDir, bool yes, std::istream& in, std::ostream& out);

}  // namespace furrow
