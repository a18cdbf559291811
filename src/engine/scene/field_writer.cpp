/*
 * Moves field values between scene-file JSON and the raw memory of component members. Write sorts
 * the kind into plain value, reference or parts, and structs and lists recurse until a single
 * value is left; ReadField does the reverse in one switch. Both cast an untyped pointer according
 * to the kind, so the kind and the address must come from the same field declaration. Writing
 * trusts the shape of the JSON, which is why the values have to be checked beforehand, while paths
 * that lead nowhere are tolerated and give empty references.
 */
#include "engine/scene/field_writer.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/scene/scene_json.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_values.h"

namespace furrow {

using nlohmann::json;
using scene_json::ToColor;
using scene_json::ToVector3;

// Resolves "/Canvas/Okay:Button" by looking up the object at "/Canvas/Okay" and returning its
// first component named Button that the field accepts. With no type in the text, the first
// accepted component of any type is taken, which can be the transform.
Component* FieldWriter::FindComponent(const std::string& text, const FieldInfo& f) const {
  std::size_t colon = text.find(':');
  GameObject* go = resolve_(text.substr(0, colon));
  if (!go) return nullptr;
  std::string type = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  // The transform always comes first; taking it does not build a shell's components.
  Transform& transform = go->transform();
  if ((type.empty() || transform.TypeName() == type) && f.accepts(&transform)) return &transform;
  // Reached only when the transform did not fit, so a reference the transform satisfies never asks
  // for the component list.
  for (auto& c : go->components()) {
    if (!type.empty() && c->TypeName() != type) continue;
    if (f.accepts(c.get())) return c.get();
  }
  return nullptr;
}

void FieldWriter::Write(const FieldInfo& f, FieldKind kind, void* p, const json& v) const {
  switch (scene_values::WhatItHolds(kind)) {
    case scene_values::FieldHolds::Value:
      WriteValue(f, kind, p, v);
      break;
    case scene_values::FieldHolds::Name:
      WriteReference(f, kind, p, v);
      break;
    case scene_values::FieldHolds::Parts:
      WriteParts(f, kind, p, v);
      break;
  }
}

// Fields of a struct, a list's items, an event's calls.
void FieldWriter::WriteParts(const FieldInfo& f, FieldKind kind, void* p, const json& v) const {
  if (kind == FieldKind::Struct) {
    const TypeInfo* st = f.structType();
    // Only the keys present in the JSON are written; the struct's other fields keep the values
    // they had.
    for (auto& [key, value] : v.items()) {
      const FieldInfo* sub = st->FindField(key);
      if (sub) Write(*sub, sub->kind, sub->address(p), value);
    }
  } else if (kind == FieldKind::List) {
    // The list is resized before any element address is taken, since resizing may move the
    // elements. It ends with exactly as many items as the JSON has, so surplus old ones are
    // dropped.
    f.listResize(p, v.size());
    for (std::size_t i = 0; i < v.size(); ++i) Write(f, f.elementKind, f.listElement(p, i), v[i]);
  } else if (kind == FieldKind::Calls) {
    WriteCalls(*static_cast<Event*>(p), v);
  }
}

void FieldWriter::WriteValue(const FieldInfo& f, FieldKind kind, void* p, const json& v) {
  switch (kind) {
    case FieldKind::Bool:
      *static_cast<bool*>(p) = v.get<bool>();
      break;
    case FieldKind::Int:
      *static_cast<int*>(p) = v.get<int>();
      break;
    case FieldKind::Float:
      *static_cast<float*>(p) = v.get<float>();
      break;
    case FieldKind::String:
      *static_cast<std::string*>(p) = v.get<std::string>();
      break;
    case FieldKind::OptionalString: {
      // Null empties the optional, which is a different state from holding an empty string.
      auto& member = *static_cast<std::optional<std::string>*>(p);
      if (v.is_null())
        member.reset();
      else
        member = v.get<std::string>();
      break;
    }
    case FieldKind::Vector3:
      *static_cast<Vector3*>(p) = ToVector3(v);
      break;
    case FieldKind::Color:
      *static_cast<Color*>(p) = ToColor(v);
      break;
    case FieldKind::Enum: {
      int value = 0;
      // A name becomes its position in the list, so the second name gives 1. An unlisted name
      // would give the list's size, one past the last, and it is the earlier check that rules this
      // out.
      if (v.is_string())
        value = static_cast<int>(
            std::find(f.enumNames.begin(), f.enumNames.end(), v.get<std::string>()) -
            f.enumNames.begin());
      else
        value = v.get<int>();
      // The member's real enum type is unknown here, so the value is copied in as the bytes of an
      // int. This requires every registered enum to be as large as an int.
      std::memcpy(p, &value, sizeof value);
      break;
    }
    default:
      break;  // not a plain value: Write hands those elsewhere
  }
}

void FieldWriter::WriteReference(const FieldInfo& f, FieldKind kind, void* p, const json& v) const {
  switch (kind) {
    case FieldKind::ObjectRef: {
      auto* ref = static_cast<RefBase*>(p);
      ref->SetName(f.qualifiedName);
      // A null or unresolved path still binds, with a null object, so an earlier target does not
      // survive the write.
      ref->BindObject(v.is_null() ? nullptr : resolve_(v.get<std::string>()));
      break;
    }
    case FieldKind::ComponentRef: {
      auto* ref = static_cast<RefBase*>(p);
      ref->SetName(f.qualifiedName);
      ref->BindObject(v.is_null() ? nullptr : FindComponent(v.get<std::string>(), f));
      break;
    }
    // The 9 skips the prefix "template:", so "template:Tree" asks the loader for "Tree". The
    // prefix is not tested again here.
    case FieldKind::Template:
      *static_cast<Template*>(p) =
          v.is_null() ? Template() : loader_.ReadTemplate(v.get<std::string>().substr(9));
      break;
    case FieldKind::Clip:
      *static_cast<AudioClip**>(p) = v.is_null() ? nullptr : Assets::Clip(v.get<std::string>());
      break;
    case FieldKind::Material:
      *static_cast<Material**>(p) =
          v.is_null() ? nullptr : Assets::GetMaterial(v.get<std::string>());
      break;
    case FieldKind::MethodName:
      static_cast<MethodName*>(p)->value = v.get<std::string>();
      break;
    default:
      break;  // not a reference: Write hands those elsewhere
  }
}

void FieldWriter::WriteCalls(Event& event, const json& calls) const {
  // Clearing first makes the JSON replace the calls already there instead of adding to them.
  event.persistentCalls.clear();
  for (const json& call : calls) {
    PersistentCall pc;
    GameObject* target = resolve_(call["target"].get<std::string>());
    std::string type = call["component"].get<std::string>();
    if (target)
      for (auto& c : target->components())
        if (c->TypeName() == type) pc.target = c.get();
    // A method can be looked up only through the type of a bound component, so without a target it
    // stays unset.
    if (Component* c = pc.target.Get())
      pc.method = c->type()->FindMethod(call["method"].get<std::string>());
    if (call.contains("int")) pc.arg.intValue = call["int"].get<int>();
    if (call.contains("float")) pc.arg.floatValue = call["float"].get<float>();
    if (call.contains("string")) pc.arg.stringValue = call["string"].get<std::string>();
    if (call.contains("object")) pc.arg.objectValue = resolve_(call["object"].get<std::string>());
    // The call is added even when its target was not found, so the event keeps one entry per JSON
    // call, in the same order.
    event.persistentCalls.push_back(std::move(pc));
  }
}

namespace {
// Gives the text form that references are written in: an object's path, or the path, a colon and
// the type name for a component. A null target fails both casts and becomes JSON null.
json PathOf(const Object* target) {
  if (auto* go = dynamic_cast<const GameObject*>(target)) return go->Path();
  if (auto* c = dynamic_cast<const Component*>(target))
    return c->gameObject().Path() + ":" + std::string(c->TypeName());
  return nullptr;
}
}  // namespace

// The result follows the forms Write accepts but need not repeat the file's spelling: a colour
// given as "#rrggbb" comes back as four numbers, and a component path always names its type.
json ReadField(const FieldInfo& f, FieldKind kind, const void* p) {
  switch (kind) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(p);
    case FieldKind::Int:
      return *static_cast<const int*>(p);
    case FieldKind::Float:
      return *static_cast<const float*>(p);
    case FieldKind::String:
      return *static_cast<const std::string*>(p);
    case FieldKind::OptionalString: {
      auto& member = *static_cast<const std::optional<std::string>*>(p);
      return member ? json(*member) : json(nullptr);
    }
    case FieldKind::Vector3: {
      auto v = *static_cast<const Vector3*>(p);
      return json::array({v.x, v.y, v.z});
    }
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(p);
      return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Enum: {
      int value = 0;
      std::memcpy(&value, p, sizeof value);
      // A value outside the name list is returned as its number, so an enum without names still
      // reads as something meaningful.
      if (value >= 0 && static_cast<std::size_t>(value) < f.enumNames.size())
        return f.enumNames[static_cast<std::size_t>(value)];
      return value;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return PathOf(static_cast<const RefBase*>(p)->object());
    case FieldKind::Template: {
      auto& t = *static_cast<const Template*>(p);
      return t.IsSet() ? json("template:" + t.name()) : json(nullptr);
    }
    case FieldKind::Clip: {
      auto* clip = *static_cast<AudioClip* const*>(p);
      return clip ? json(clip->name()) : json(nullptr);
    }
    case FieldKind::Material: {
      auto* m = *static_cast<Material* const*>(p);
      return m ? json(m->name()) : json(nullptr);
    }
    case FieldKind::MethodName:
      return static_cast<const MethodName*>(p)->value;
    case FieldKind::Struct: {
      json out = json::object();
      const TypeInfo* st = f.structType();
      // Walks the declared fields, so the output holds every one of them, including those the
      // scene file never mentioned.
      for (const FieldInfo& sub : st->fields)
        out[sub.name] = ReadField(sub, sub.kind, sub.address(const_cast<void*>(p)));
      return out;
    }
    case FieldKind::Calls: {
      json out = json::array();
      for (const PersistentCall& call : static_cast<const Event*>(p)->persistentCalls) {
        // A call whose method was not found is shown with an empty name, and without a live target
        // the "target" and "component" keys are left out.
        json c = {{"method", call.method ? call.method->name : std::string()}};
        if (Component* t = call.target.Get()) {
          c["target"] = t->gameObject().Path();
          c["component"] = std::string(t->TypeName());
        }
        out.push_back(std::move(c));
      }
      return out;
    }
    case FieldKind::List: {
      json out = json::array();
      // The list accessors take a non-const pointer; the cast serves them, and the list is only
      // read.
      void* list = const_cast<void*>(p);
      for (std::size_t i = 0; i < f.listSize(list); ++i)
        out.push_back(ReadField(f, f.elementKind, f.listElement(list, i)));
      return out;
    }
  }
  return nullptr;
}

}  // namespace furrow
