#include "menus/t_text.h"

#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/text.h"

namespace {

constexpr double kLetterSeconds = 0.04;

// Bytes of the UTF-8 sequence that starts at `lead`: a letter is typed whole, never half of
// one (a label would show a broken character in between).
std::size_t LetterLength(const std::string& text, std::size_t lead) {
  std::size_t end = lead + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - lead;
}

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
  if (!source) {
    furrow::Log::Error("T_Text.ButtonClick on " + gameObject().Path() +
                       ": the object has no AudioSource; the click is not played");
    return;
  }
  source->PlayOneShot(clip, 0.8f);
}

furrow::Routine T_Text::TypeStatement() {
  // A copy: the letters typed are those of the text at start.
  const std::string statement = Statement;
  for (std::size_t at = 0; at < statement.size();) {
    const std::size_t length = LetterLength(statement, at);
    MyText->text += statement.substr(at, length);
    at += length;
    ButtonClick();
    co_await furrow::WaitForSeconds(kLetterSeconds);
  }
}
