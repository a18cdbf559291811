/*
 * Fills the type registry with the engine's types, pairing each C++ type with the text name that
 * scene data uses for it. Scene building relies on type entries to create components and to find
 * the fields it writes, so registration has to come before loading.
 */
#include "engine/register_engine_types.h"

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/enable_event.h"
#include "engine/image.h"
#include "engine/level_route.h"
#include "engine/light.h"
#include "engine/line_renderer.h"
#include "engine/nav_mesh_agent.h"
#include "engine/particle_system.h"
#include "engine/rigidbody.h"
#include "engine/scroll_rect.h"
#include "engine/sky_setting.h"
#include "engine/slider.h"
#include "engine/sphere_collider.h"
#include "engine/text.h"
#include "engine/transform.h"
#include "engine/type_registry.h"

namespace furrow {

// The template argument selects the C++ type and the literal is its name in scene files. The two
// are independent: renaming the class Light while keeping "Light" leaves existing scenes readable,
// whereas changing the literal cuts off scenes that still use the old name.
void RegisterEngineTypes() {
  RegisterType<Animation>("Animation");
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
