/*
 * Validates one component field's JSON against its declaration without writing anything to a
 * component. Check sorts the kind into plain value, reference or container, and containers call
 * back into Check for their parts, extending the field name as they go. Problems are collected in
 * the shared read state instead of being thrown, so one pass can report many. Paths and method
 * names cannot be settled yet, so they are queued there as pending checks.
 */
#include "engine/scene/field_value_check.h"

#include <algorithm>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_values.h"

namespace furrow {

using nlohmann::json;
using namespace scene_values;

// The kind is passed apart from the field because a list checks its items with the same FieldInfo
// but with elementKind in place of the field's own kind.
void FieldValueCheck::Check(const FieldInfo& f, FieldKind kind, const json& v,
                            const std::string& field) {
  switch (WhatItHolds(kind)) {
    case FieldHolds::Value:
      CheckPlain(f, kind, v, field);
      break;
    case FieldHolds::Name:
      CheckReference(f, kind, v, field);
      break;
    case FieldHolds::Parts:
      CheckContainer(f, kind, v, field);
      break;
  }
}

void FieldValueCheck::CheckPlain(const FieldInfo& f, FieldKind kind, const json& v,
                                 const std::string& field) {
  auto bad = [&](const std::string& expected) {
    Problem(field + ": expected " + expected + ", got " + Shown(v));
  };
  switch (kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) bad("true or false");
      break;
    case FieldKind::Int:
      if (!IsInt32(v)) bad("a whole number");
      break;
    case FieldKind::Float:
      if (!IsFloat(v)) bad("a number");
      break;
    case FieldKind::String:
      if (!v.is_string()) bad("a string");
      break;
    case FieldKind::OptionalString:
      if (!v.is_null() && !v.is_string()) bad("a string (or null)");
      break;
    case FieldKind::Vector3:
      if (!IsVector3(v)) bad("[x, y, z]");
      break;
    case FieldKind::Color:
      if (!IsColor(v)) bad("[r, g, b], [r, g, b, a] or \"#rrggbb\"");
      break;
    case FieldKind::Enum: {
      // A number must index the name list: with three names, 0 to 2 pass and 3 does not. An enum
      // declared without names still accepts 0, because the limit is never below 1.
      bool ok =
          IsInt32(v) && v.get<int>() >= 0 &&
          static_cast<std::size_t>(v.get<int>()) < std::max<std::size_t>(f.enumNames.size(), 1);
      // Text replaces the numeric verdict and must equal a declared name exactly, including case.
      if (v.is_string())
        ok = std::find(f.enumNames.begin(), f.enumNames.end(), v.get<std::string>()) !=
             f.enumNames.end();
      if (!ok) {
        std::string names;
        for (auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
        bad("one of " + names);
      }
      break;
    }
    default:
      break;  // not of this step: Check hands it elsewhere
  }
}

void FieldValueCheck::CheckReference(const FieldInfo& f, FieldKind kind, const json& v,
                                     const std::string& field) {
  auto bad = [&](const std::string& expected) {
    Problem(field + ": expected " + expected + ", got " + Shown(v));
  };
  switch (kind) {
    case FieldKind::ObjectRef:
      if (v.is_null()) break;
      // rfind with position 0 can match only at the start, so this asks for a leading slash. A
      // colon would introduce a component type, which an object reference does not take.
      if (!v.is_string() || v.get<std::string>().rfind('/', 0) != 0 ||
          v.get<std::string>().find(':') != std::string::npos) {
        bad("an object path such as \"/Canvas/Panel\" (or null)");
        break;
      }
      // Only the form is settled here; whether the object exists is left to the queued check, as
      // the path may name an object that has not been read yet.
      AddCheck({PendingCheck::Kind::Object, path_ + ": " + field, v.get<std::string>()});
      break;
    case FieldKind::ComponentRef: {
      if (v.is_null()) break;
      if (!v.is_string() || v.get<std::string>().rfind('/', 0) != 0) {
        bad("a path such as \"/Canvas/Okay\" or \"/Canvas/Okay:Button\" (or null)");
        break;
      }
      std::string text = v.get<std::string>();
      std::size_t colon = text.find(':');
      // "/Canvas/Okay:Button" splits into the path "/Canvas/Okay" and the type "Button". Without a
      // colon, substr takes the whole text and typeName stays empty, so no particular type is
      // asked for.
      PendingCheck check{PendingCheck::Kind::Component, path_ + ": " + field,
                         text.substr(0, colon)};
      if (colon != std::string::npos) check.typeName = text.substr(colon + 1);
      // The check keeps a pointer to the field's declaration, so the FieldInfo has to outlive the
      // pending list.
      check.field = &f;
      AddCheck(std::move(check));
      break;
    }
    case FieldKind::Template: {
      if (v.is_null()) break;
      const std::string prefix = "template:";
      if (!v.is_string() || v.get<std::string>().rfind(prefix, 0) != 0) {
        bad("\"template:Name\" (or null)");
        break;
      }
      // A template is checked at once instead of being queued. Its load error is turned into a
      // problem of this field, with the inner message kept below it, so the remaining fields are
      // still checked.
      try {
        content_.CheckTemplate(v.get<std::string>().substr(prefix.size()));
      } catch (const SceneLoadError& e) {
        Problem(field + ": template \"" + v.get<std::string>().substr(prefix.size()) +
                "\" cannot be used:\n  " + e.what());
      }
      break;
    }
    case FieldKind::Clip:
    case FieldKind::Material:
      // Only the form is checked: null or a non-empty string passes, and whether an asset of that
      // name exists is not asked here.
      if (!v.is_null() && (!v.is_string() || v.get<std::string>().empty())) bad("a name (or null)");
      break;
    case FieldKind::MethodName:
      if (!v.is_string()) {
        bad("a method name");
        break;
      }
      // The path is that of the object holding this field, since a bare method name carries no
      // target of its own.
      AddCheck({PendingCheck::Kind::Method, path_ + ": " + field, path_, "", nullptr,
                v.get<std::string>()});
      break;
    default:
      break;  // not of this step: Check hands it elsewhere
  }
}

void FieldValueCheck::CheckContainer(const FieldInfo& f, FieldKind kind, const json& v,
                                     const std::string& field) {
  auto bad = [&](const std::string& expected) {
    Problem(field + ": expected " + expected + ", got " + Shown(v));
  };
  switch (kind) {
    case FieldKind::Struct: {
      const TypeInfo* st = f.structType ? f.structType() : nullptr;
      if (!v.is_object() || !st) {
        bad("an object of fields");
        break;
      }
      for (auto& [key, value] : v.items()) {
        const FieldInfo* sub = st->FindField(key);
        if (!sub) {
          Problem(field + "." + key + ": " + st->name + " has no field \"" + key + "\"");
          // An unknown key does not end the loop, so the struct's other fields are still checked.
          continue;
        }
        // Nested names grow with dots, and list items add an index, so a message can point at
        // something like "Probe.points[2].x".
        Check(*sub, sub->kind, value, field + "." + key);
      }
      break;
    }
    case FieldKind::Calls:
      if (!v.is_array()) {
        bad("a list of calls");
        break;
      }
      for (std::size_t i = 0; i < v.size(); ++i)
        CheckCall(v[i], field + "[" + std::to_string(i) + "]");
      break;
    case FieldKind::List:
      if (!v.is_array()) {
        bad("a list");
        break;
      }
      for (std::size_t i = 0; i < v.size(); ++i)
        Check(f, f.elementKind, v[i], field + "[" + std::to_string(i) + "]");
      break;
    default:
      break;  // not of this step: Check hands it elsewhere
  }
}

// Checks one entry of an event's call list: three required strings and at most one argument, whose
// key is also its type. Each well-formed call is queued as a single pending check, even if its
// argument was refused, so its target and method can still be reported on.
void FieldValueCheck::CheckCall(const json& call, const std::string& field) {
  std::string where = path_ + ": " + field;
  // Each contains test must come before its lookup, because operator[] on a const json object
  // requires the key to be present.
  if (!call.is_object() || !call.contains("target") || !call["target"].is_string() ||
      !call.contains("component") || !call["component"].is_string() || !call.contains("method") ||
      !call["method"].is_string()) {
    state_.problems.push_back(file_ + ": " + where +
                              ": a call needs \"target\", \"component\" and \"method\", got " +
                              Shown(call));
    return;
  }
  PendingCheck check{PendingCheck::Kind::Call,
                     where,
                     call["target"].get<std::string>(),
                     call["component"].get<std::string>(),
                     nullptr,
                     call["method"].get<std::string>()};
  int args = 0;
  for (auto& [key, value] : call.items()) {
    if (key == "target" || key == "component" || key == "method") continue;
    // Every extra key counts, including the refused ones, so a call with one good and one misspelt
    // argument gets both the argument problem and the "at most one" problem.
    ++args;
    bool ok = (key == "int" && IsInt32(value)) || (key == "float" && IsFloat(value)) ||
              (key == "string" && value.is_string()) ||
              (key == "object" && value.is_string() && value.get<std::string>().rfind('/', 0) == 0);
    if (!ok) {
      state_.problems.push_back(file_ + ": " + where + ": unknown or wrong argument \"" + key +
                                "\": " + Shown(value));
      continue;
    }
    check.arg = key == "int"      ? ArgKind::Int
                : key == "float"  ? ArgKind::Float
                : key == "string" ? ArgKind::String
                                  : ArgKind::Object;
    // An object argument is a second path beside the call's target, so it gets a pending check of
    // its own, labelled with ".object".
    if (key == "object")
      AddCheck({PendingCheck::Kind::Object, where + ".object", value.get<std::string>()});
  }
  if (args > 1)
    state_.problems.push_back(file_ + ": " + where + ": a call takes at most one argument");
  AddCheck(std::move(check));
}

}  // namespace furrow
