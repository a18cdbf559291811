/*
 * Fills the type registry with the engine's built-in components, together with the key, track,
 * event and point structs registered beside them. It is one flat list of calls, each pairing a C++
 * type with the text name it is registered under. It keeps no state of its own, so whatever it
 * achieves lives in the registry, and the list has to run before anything looks one of these names
 * up.
 */
#include "engine/register_engine_types.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/enable_event.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/navigation/level_route.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/visual/light.h"
#include "engine/visual/line_renderer.h"
#include "engine/visual/particle_system.h"
#include "engine/visual/sky_setting.h"

namespace furrow {

void RegisterEngineTypes() {
  RegisterType<Animation>("Animation");
  // The string is written out by hand and not derived from the class, so a C++ rename can leave it
  // alone. Changing the string itself changes the name scene files must use.
  RegisterType<AnimationVectorKey>("AnimationVectorKey");
  RegisterType<AnimationFloatKey>("AnimationFloatKey");
  RegisterType<AnimationVectorTrack>("AnimationVectorTrack");
  RegisterType<AnimationFloatTrack>("AnimationFloatTrack");
  RegisterType<AnimationEvent>("AnimationEvent");
  RegisterType<AnimationClip>("AnimationClip");
  RegisterType<AudioSource>("AudioSource");
  RegisterType<BoxCollider>("BoxCollider");
  RegisterType<Button>("Button");
  RegisterType<Canvas>("Canvas");
  RegisterType<CanvasGroup>("CanvasGroup");
  RegisterType<EnableEvent>("EnableEvent");
  RegisterType<Image>("Image");
  RegisterType<RoutePoint>("RoutePoint");
  RegisterType<LevelRoute>("LevelRoute");
  RegisterType<Light>("Light");
  RegisterType<LineRenderer>("LineRenderer");
  RegisterType<NavMeshAgent>("NavMeshAgent");
  RegisterType<ParticleSystem>("ParticleSystem");
  RegisterType<Rigidbody>("Rigidbody");
  RegisterType<ScrollRect>("ScrollRect");
  RegisterType<SkySetting>("SkySetting");
  RegisterType<Slider>("Slider");
  RegisterType<SphereCollider>("SphereCollider");
  RegisterType<Text>("Text");
  RegisterType<Transform>("Transform");
}

}  // namespace furrow
