#pragma once

// Strict JSON read as events, without a document tree: UTF-8 checked, numbers rounded exactly
// as strtod rounds them, nothing after the value. Only the scene reader includes it.

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace furrow {

// RapidJSON's event parser drives a handler's events: it reads several times faster than
// nlohmann's, and the small values a handler keeps stay nlohmann's. The handler takes null(),
// boolean(b), number_integer(n), number_unsigned(n), number_float(d), string(s), key(k),
// start_object(), end_object(), start_array() and end_array(); each returns false to stop.
template <class Handler>
class JsonEvents : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonEvents<Handler>> {
 public:
  // Only a \u escape can make half of a surrogate pair: raw bytes are checked as UTF-8.
  JsonEvents(Handler& handler, bool hasEscapes) : reader_(handler), hasEscapes_(hasEscapes) {}
  bool Null() { return reader_.null(); }
  bool Bool(bool b) { return reader_.boolean(b); }
  // Numbers come as their text: the parser's own exact conversion runs a count-leading-zeros
  // on zero for a zero with a large negative exponent ("0e-30"), which is undefined.
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    if (std::string_view(text, length).find_first_of(".eE") == std::string_view::npos) {
      bool negative = text[0] == '-';
      std::int64_t signedValue = 0;
      std::uint64_t unsignedValue = 0;
      std::from_chars_result parsed = negative
                                          ? std::from_chars(text, text + length, signedValue)
                                          : std::from_chars(text, text + length, unsignedValue);
      if (parsed.ec == std::errc())
        return negative ? reader_.number_integer(signedValue)
                        : reader_.number_unsigned(unsignedValue);
    }
    double value = Decimal(text, length);
    if (!std::isfinite(value)) {
      // The parser lets a few such numbers through ("9e308"); they are refused as it refuses
      // "1e400".
      refused_ = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
      return false;
    }
    return reader_.number_float(value);
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Text(text, length) && reader_.string(buffer_);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    return Text(text, length) && reader_.key(buffer_);
  }
  // Why the text was refused, when the parser itself would have let it through.
  const char* refused() const { return refused_; }
  bool StartObject() { return reader_.start_object(0); }
  bool EndObject(rapidjson::SizeType) { return reader_.end_object(); }
  bool StartArray() { return reader_.start_array(0); }
  bool EndArray(rapidjson::SizeType) { return reader_.end_array(); }

 private:
  // The nearest double. The parser ends the copy it hands over with a NUL, and nothing sets
  // a locale, so strtod reads a decimal point; it also gives the signed zero or infinity
  // where from_chars leaves its result untouched, and reads decimals where the standard
  // library's from_chars cannot (the web build's).
  static double Decimal(const char* text, [[maybe_unused]] rapidjson::SizeType length) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    if (std::from_chars(text, text + length, value).ec == std::errc()) return value;
#endif
    return std::strtod(text, nullptr);
  }

  // The parser lets a lone "\\uDC00" through as bytes that are not UTF-8; nothing after it
  // could show or compare such a string, so it is refused here.
  bool Text(const char* text, rapidjson::SizeType length) {
    buffer_.assign(text, length);
    if (!hasEscapes_) return true;
    for (std::size_t i = buffer_.find('\xED'); i != std::string::npos && i + 1 < buffer_.size();
         i = buffer_.find('\xED', i + 1))
      if (static_cast<unsigned char>(buffer_[i + 1]) >= 0xA0) {
        refused_ = "a \\u escape names half of a surrogate pair";
        return false;
      }
    return true;
  }

  Handler& reader_;
  bool hasEscapes_;
  std::string buffer_;  // one string for every key and string value, reused
  const char* refused_ = nullptr;
};

// How a parse ended: `ok`; `stopped` when the handler stopped it (it says why); else `why`
// the text is not JSON and `offset` where in it the parse stopped.
struct JsonParse {
  bool ok = false;
  bool stopped = false;
  const char* why = nullptr;
  std::size_t offset = 0;
};

// True when the text is all ASCII, which is UTF-8 as it stands.
bool IsAscii(const std::string& text);

// Parses `text` from byte `start` (past a byte-order mark) into the handler's events.
template <class Handler>
JsonParse ParseJsonEvents(const std::string& text, std::size_t start, Handler& handler) {
  rapidjson::MemoryStream bytes(text.data() + start, text.size() - start);
  JsonEvents<Handler> events(handler, text.find("\\u", start) != std::string::npos);
  rapidjson::Reader reader;
  constexpr unsigned kFlags = rapidjson::kParseNumbersAsStringsFlag;
  // ASCII text is UTF-8 as it stands; checking it a character at a time is most of a string's
  // cost to the parser.
  rapidjson::ParseResult result =
      IsAscii(text) ? reader.Parse<kFlags>(bytes, events)
                    : reader.Parse<kFlags | rapidjson::kParseValidateEncodingFlag>(bytes, events);
  JsonParse parse;
  if (result.Code() == rapidjson::kParseErrorTermination && !events.refused()) {
    parse.stopped = true;
    return parse;
  }
  parse.offset = start + (result ? bytes.Tell() : result.Offset());
  parse.why = events.refused() ? events.refused()
              : result         ? "a NUL byte ends the value"
                               : rapidjson::GetParseError_En(result.Code());
  parse.ok = result && parse.offset == text.size();
  return parse;
}

// "line 3, column 12, near 1e400,": where the parse stopped and a little of what is there.
std::string LineAndColumn(const std::string& text, std::size_t at);

}  // namespace furrow
