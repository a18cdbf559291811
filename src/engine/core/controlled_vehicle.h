#pragma once

#include "engine/core/object.h"

namespace furrow {

class Component;

// The vehicle the player's controls drive now. The game hands the controls to a vehicle
// (the driving camera does, for the vehicle it follows) and takes them back; a front end
// sends the player's inputs to whatever holds them.
class ControlledVehicle {
 public:
  // `by` hands the controls to `vehicle` (null: to none) until it hands them on or releases.
  void Set(Component& by, Component* vehicle);
  // Takes the controls back, if `by` is the one that handed them out last.
  void Release(const Component& by);
  // The vehicle, while it is live and of type T; otherwise null.
  template <class T>
  T* Get() const {
    return dynamic_cast<T*>(vehicle_.Get());
  }

 private:
  Ref<Component> by_;
  Ref<Component> vehicle_;
};

}  // namespace furrow
