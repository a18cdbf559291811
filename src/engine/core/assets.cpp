/*
 * Holds the process-wide tables of clips and materials, plus the locked property access of a
 * material. Each lookup creates a missing entry under the store's lock, so threads asking for one
 * name share one object.
 */
#include "engine/core/assets.h"

#include <memory>

namespace furrow {

float Material::GetFloat(const std::string& property) const {
  std::lock_guard lock(mutex_);
  auto it = floats_.find(property);
  // Looks up with find, since operator[] would add the property and make HasProperty true after a
  // mere read.
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
  std::lock_guard lock(mutex_);
  floats_[property] = value;
}

bool Material::HasProperty(const std::string& property) const {
  std::lock_guard lock(mutex_);
  return floats_.count(property) != 0;
}

namespace {
struct AssetStore {
  std::mutex mutex;  // scenes are parsed off the main thread
  std::map<std::string, std::unique_ptr<AudioClip>> clips;
  std::map<std::string, std::unique_ptr<Material>> materials;
};
// Built on first call, which C++ makes safe even when several threads arrive together.
AssetStore& Store() {
  static AssetStore store;
  return store;
}
}  // namespace

AudioClip* Assets::Clip(const std::string& name) {
  AssetStore& s = Store();
  std::lock_guard lock(s.mutex);
  auto& slot = s.clips[name];
  if (!slot) slot = std::make_unique<AudioClip>(name);
  // The map owns the clip through a unique_ptr, so this address survives later insertions.
  return slot.get();
}

Material* Assets::GetMaterial(const std::string& name) {
  AssetStore& s = Store();
  std::lock_guard lock(s.mutex);
  auto& slot = s.materials[name];
  if (!slot) slot = std::make_unique<Material>(name);
  return slot.get();
}

}  // namespace furrow
