/*
 * Builds one program in the constructor: each body is compiled behind the same preamble, then both
 * are linked and the program's id is kept until destruction. A failure at either stage is thrown
 * with the driver's log. The destructor does not run for a constructor that throws, so each
 * failing path deletes its GL objects first.
 */
#include "app/render/gl_program.h"

#include <string>
#include <utility>

#include "app/render/gl_headers.h"

namespace furrow {

namespace {

std::string InfoLog(unsigned object, bool shader) {
  // Zeroed, so it reads as an empty string if GL writes nothing; longer logs are cut to 1023
  // characters.
  char log[1024] = {};
  if (shader)
    glGetShaderInfoLog(object, sizeof log, nullptr, log);
  else
    glGetProgramInfoLog(object, sizeof log, nullptr, log);
  return log;
}

unsigned Compile(const std::string& name, GLenum kind, const char* body) {
  // GL joins the strings in order, which puts the version line first, where GLSL demands it.
  const char* sources[] = {GlProgram::Preamble(), body};
  unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(shader, true);
    glDeleteShader(shader);
    throw GlProgramError("the " + name + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                         " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

const char* GlProgram::Preamble() {
#ifdef __EMSCRIPTEN__
  return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
  return "#version 330 core\n";
#endif
}

GlProgram::GlProgram(std::string name, const char* vertexBody, const char* fragmentBody)
    : name_(std::move(name)) {
  unsigned vs = Compile(name_, GL_VERTEX_SHADER, vertexBody);
  unsigned fs = 0;
  try {
    fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentBody);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Still attached, the shaders are only marked here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(id_, false);
    glDeleteProgram(id_);
    throw GlProgramError("the " + name_ + " shader program does not link: " + log);
  }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* uniformName) const {
  return glGetUniformLocation(id_, uniformName);
}

}  // namespace furrow
