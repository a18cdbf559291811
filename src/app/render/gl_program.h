#pragma once

#include <stdexcept>
#include <string>

namespace furrow {

// A shader that does not compile or a program that does not link: the front end cannot draw
// with it and stops, naming it.
class GlProgramError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A GLSL program compiled and linked once in the current context. The sources are written
// without a version line: the desktop's (3.30 core) or the web's (3.00 es, with a default
// precision) is put in front, so both builds share them.
class GlProgram {
 public:
  // Throws GlProgramError naming `name` and carrying the driver's message.
  GlProgram(std::string name, const char* vertexBody, const char* fragmentBody);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  // Look a uniform up once, after construction; -1 (ignored by GL) when the program has none.
  int Uniform(const char* uniformName) const;
  const std::string& name() const { return name_; }

  // The version line (and precision) the sources get on this build.
  static const char* Preamble();

 private:
  std::string name_;
  unsigned id_ = 0;
};

}  // namespace furrow
