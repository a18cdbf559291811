#pragma once

#include <optional>
#include <string>

namespace furrow {

// The window is a program of its own (furrow-window, beside furrow), so that the headless
// commands never load the window, input and GL libraries.
//
// Exit status of the window program when no display can be opened (sysexits' "unavailable"),
// so scripts can tell it from a game that failed: it has said why and read no saved value.
inline constexpr int kNoDisplayExitStatus = 69;

// Runs the window program with furrow's own arguments (argv[1] on) and waits for it; its exit
// status, or nothing (and `why`) when it cannot be started.
std::optional<int> RunWindowProgram(char** argv, std::string& why);

}  // namespace furrow
