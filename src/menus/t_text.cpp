/*
 * Start launches a coroutine that appends the translated statement to the label one letter at a
 * time, asks ButtonClick for a click and waits 0.04 seconds before going on. Text already in the
 * label stays in front. Typing continues when no click can play; the flag only limits the error to
 * one report.
 */
#include "menus/t_text.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/core/utf8.h"
#include "engine/ui/text.h"

namespace {
constexpr double kLetterSeconds = 0.04;
}  // namespace

void T_Text::Describe(furrow::TypeBuilder<T_Text>& type) {
  type.Field("Statement", &T_Text::Statement)
      .Field("MyText", &T_Text::MyText)
      .Field("clip", &T_Text::clip)
      .Method("ButtonClick", &T_Text::ButtonClick);
}

void T_Text::Start() { StartCoroutine(TypeStatement(), "TypeStatement"); }

void T_Text::ButtonClick() {
  auto* source = GetComponent<furrow::AudioSource>();
  const char* why = !source ? "the object has no AudioSource" : !clip ? "no clip is set" : nullptr;
  if (!why) {
    source->PlayOneShot(clip, 0.8f);
    return;
  }
  // Said once: a click is asked for every letter.
  if (!reportedSilence_)
    furrow::Log::Error("T_Text.ButtonClick on " + gameObject().Path() + ": " + why +
                       "; the clicks are not played");
  reportedSilence_ = true;
}

furrow::Routine T_Text::TypeStatement() {
  // A copy: the letters typed are those of the text at start, in the player's language.
  const std::string statement = furrow::Tr(Statement);
  // The position counts bytes while each step takes a whole letter, so a two-byte letter such as é
  // is appended in one piece.
  for (std::size_t at = 0; at < statement.size();) {
    const std::size_t length = furrow::Utf8LetterLength(statement, at);
    MyText->text += statement.substr(at, length);
    at += length;
    ButtonClick();
    co_await furrow::WaitForSeconds(kLetterSeconds);
  }
}
