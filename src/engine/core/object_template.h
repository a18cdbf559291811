#pragma once

#include <memory>
#include <string>

namespace furrow {

struct ObjectDesc;

// An object template ("template:Tractor0" in scene files): a description from which every
// instantiation builds a fresh copy.
class Template {
 public:
  Template() = default;
  Template(std::string name, std::shared_ptr<const ObjectDesc> desc)
      : name_(std::move(name)), desc_(std::move(desc)) {}

  bool IsSet() const { return desc_ != nullptr; }
  const std::string& name() const { return name_; }
  const std::shared_ptr<const ObjectDesc>& desc() const { return desc_; }

 private:
  std::string name_;
  std::shared_ptr<const ObjectDesc> desc_;
};

}  // namespace furrow
