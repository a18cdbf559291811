/*
 * Builds a GL program from a vertex and a fragment source. Each stage is compiled on its own, then
 * both are attached and linked. A failure is only logged: the program's id is returned either way,
 * and the caller owns it.
 */
#include "app/desktop/gl_program.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/log.h"

namespace furrow {

namespace {

unsigned Compile(GLenum kind, const char* source) {
  unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("desktop: a shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

unsigned LinkGlProgram(const char* vertex, const char* fragment) {
  unsigned program = glCreateProgram();
  unsigned vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it when the program goes, so the
  // caller has just the program to delete.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("desktop: a shader program does not link: ") + log);
  }
  return program;
}

}  // namespace furrow
