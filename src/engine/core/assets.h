#pragma once

#include <map>
#include <mutex>
#include <string>

namespace furrow {

// A sound, known by name; a front end maps the name to its samples.
class AudioClip {
 public:
  explicit AudioClip(std::string name, float length = 1.0f)
      : name_(std::move(name)), length_(length) {}
  const std::string& name() const { return name_; }
  float length() const { return length_; }

 private:
  std::string name_;
  float length_;
};

// A material with named float properties (such as the sky's "_Rotation").
class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  bool HasProperty(const std::string& property) const;

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::map<std::string, float> floats_;
};

// Clips and materials live for the whole process and are created on first use of a name,
// so fields may hold plain pointers to them.
class Assets {
 public:
  static AudioClip* Clip(const std::string& name);
  static Material* GetMaterial(const std::string& name);
};

}  // namespace furrow
