#pragma once

namespace furrow {

// Compiles and links a GLSL program in the current context; a shader that does not compile
// or a program that does not link is logged with the driver's message.
unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace furrow
