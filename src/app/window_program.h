#pragma once

#include <optional>
#include <string>

namespace furrow {

// The window is a program of its own (furrow-window, beside furrow), so that the headless
// commands never load the window, input and GL libraries.
//
// Exit status of the window program when it could open no window and was asked to fall back
// (`furrow play`): it has said why, and the caller plays headless instead.
inline constexpr int kNoWindowExitStatus = 75;

// Runs the window program with furrow's own arguments (argv[1] on) and waits for it; its exit
// status, or nothing (and `why`) when it cannot be started.
std::optional<int> RunWindowProgram(char** argv, std::string& why);

}  // namespace furrow
