/*
 * Turns recipe JSON into a checked SoundBook, or into one error text that says where the problem
 * is. ParseSoundBook walks the clips; ReadClip fills one ClipRecipe through ReadVoice and
 * ReadPattern, which expand repeats and steps into plain voices, so the renderer sees a single
 * flat list. Field access goes through FieldReader objects that share one error string owned by
 * ParseSoundBook: the first failure is kept, and readers hand back fallbacks until a caller checks
 * Ok() and stops.
 */
#include "client/app/sounds/SoundRecipe.h"

#include "client/app/sounds/PitchName.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace tarvolo::sound {

namespace {

using Json = nlohmann::json;

constexpr double kMaxClipSeconds = 120.0;
// ReadClip's message spells this number out, so change both together.
constexpr std::size_t kMaxVoicesPerClip = 20000;

// Reads fields of one JSON object, remembering the first problem with the place it was found.
class FieldReader {
 public:
  FieldReader(const Json& object, std::string place, std::string& error)
      : object_(object), place_(std::move(place)), error_(error) {}

  // Returns false so that a caller can fail and return in one statement. Later failures are
  // dropped, since they often follow from the first.
  bool Fail(const std::string& what) {
    if (error_.empty()) error_ = place_ + ": " + what;
    return false;
  }

  bool Has(const char* key) const { return object_.contains(key); }

  // A missing field is not an error and gives the fallback, which is not checked against low and
  // high. A value of the wrong type or out of range gives the fallback too, but records an error,
  // so the result counts only while Ok() holds. Both bounds are included.
  double Number(const char* key, double fallback, double low, double high) {
    if (!Has(key)) return fallback;
    const Json& value = object_.at(key);
    if (!value.is_number()) {
      Fail(std::string("\"") + key + "\" must be a number");
      return fallback;
    }
    const double number = value.get<double>();
    if (number < low || number > high) {
      std::ostringstream range;
      range << "\"" << key << "\" must lie in " << low << ".." << high;
      Fail(range.str());
      return fallback;
    }
    return number;
  }

  double RequiredNumber(const char* key, double low, double high) {
    if (!Has(key)) {
      Fail(std::string("\"") + key + "\" is missing");
      return low;
    }
    return Number(key, low, low, high);
  }

  bool Flag(const char* key, bool fallback) {
    if (!Has(key)) return fallback;
    const Json& value = object_.at(key);
    if (!value.is_boolean()) {
      Fail(std::string("\"") + key + "\" must be true or false");
      return fallback;
    }
    return value.get<bool>();
  }

  std::string Text(const char* key) {
    if (!Has(key)) return {};
    const Json& value = object_.at(key);
    if (!value.is_string()) {
      Fail(std::string("\"") + key + "\" must be text");
      return {};
    }
    return value.get<std::string>();
  }

  // Null means the list is absent or the field is no list; only the second records an error, so
  // callers check Ok() before they read null as absent. The pointer leads into the parsed JSON and
  // lives as long as it does.
  const Json* Array(const char* key) {
    if (!Has(key)) return nullptr;
    const Json& value = object_.at(key);
    if (!value.is_array()) {
      Fail(std::string("\"") + key + "\" must be a list");
      return nullptr;
    }
    return &value;
  }

  const Json& Object() const { return object_; }
  const std::string& Place() const { return place_; }
  bool Ok() const { return error_.empty(); }

 private:
  // Both references are borrowed: the JSON and the error string must outlive the reader.
  const Json& object_;
  std::string place_;
  std::string& error_;
};

std::optional<Wave> WaveNamed(const std::string& name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

// A pitch is a frequency in Hz, a pitch name, or several names separated by spaces (a chord).
bool ReadPitches(const Json& value, std::vector<double>& pitches, FieldReader& reader, const char* key) {
  if (value.is_number()) {
    const double hz = value.get<double>();
    if (hz < 20.0 || hz > 20000.0) return reader.Fail(std::string("\"") + key + "\" must lie in 20..20000 Hz");
    pitches.push_back(hz);
    return true;
  }
  if (!value.is_string()) return reader.Fail(std::string("\"") + key + "\" must be a frequency or pitch names");
  // Splits at whitespace, so "" or blanks add nothing and still succeed: ReadPattern takes that as
  // a rest, ReadVoice refuses it.
  std::istringstream names(value.get<std::string>());
  std::string name;
  while (names >> name) {
    const auto hz = PitchFrequency(name);
    if (!hz) return reader.Fail(std::string("\"") + key + "\" has an unknown pitch \"" + name + "\"");
    pitches.push_back(*hz);
  }
  return true;
}

// Fields shared by a voice and a pattern: the sound itself, without its place in time.
bool ReadTimbre(FieldReader& reader, Voice& voice, std::string& error) {
  // If "wave" is not text, Text records that and returns an empty name; the Fail below then
  // changes nothing, because the first error stays.
  const std::string waveName = reader.Has("wave") ? reader.Text("wave") : "sine";
  const auto wave = WaveNamed(waveName);
  if (!wave) return reader.Fail("\"wave\" must be sine, square, triangle, saw or noise, not \"" + waveName + "\"");
  voice.wave = *wave;
  voice.volume = reader.Number("volume", 1.0, 0.0, 4.0);
  voice.lowpassHz = reader.Number("lowpass", 0.0, 0.0, 20000.0);
  if (reader.Has("envelope")) {
    const Json& shape = reader.Object().at("envelope");
    if (!shape.is_object()) return reader.Fail("\"envelope\" must be an object");
    // The nested reader writes into the same error string, so the closing reader.Ok() also sees
    // envelope problems. Each default comes from voice.envelope, so a recipe may name just the
    // fields it changes.
    FieldReader envelope(shape, reader.Place() + " envelope", error);
    voice.envelope.attack = envelope.Number("attack", voice.envelope.attack, 0.0, kMaxClipSeconds);
    voice.envelope.decay = envelope.Number("decay", voice.envelope.decay, 0.0, kMaxClipSeconds);
    voice.envelope.sustain = envelope.Number("sustain", voice.envelope.sustain, 0.0, 1.0);
    voice.envelope.release = envelope.Number("release", voice.envelope.release, 0.0, kMaxClipSeconds);
  }
  return reader.Ok();
}

// Adds the voice "repeat" times, each copy "every" seconds after the last: at 1, repeat 3 and
// every 0.5 give starts 1, 1.5 and 2. "every" is required only when there is more than one copy.
bool AddRepeats(FieldReader& reader, const Voice& first, ClipRecipe& clip) {
  const int repeat = static_cast<int>(reader.Number("repeat", 1, 1, 1000));
  const double every = repeat > 1 ? reader.RequiredNumber("every", 0.001, kMaxClipSeconds) : 0.0;
  if (!reader.Ok()) return false;
  for (int i = 0; i < repeat; ++i) {
    Voice copy = first;
    copy.at += i * every;
    clip.voices.push_back(std::move(copy));
  }
  return true;
}

// Reads one voice and adds it with its repeats. A noise voice skips the pitch fields and keeps
// pitches empty; other waves need at least one, because AddVoice divides by the number of pitches.
bool ReadVoice(const Json& value, const std::string& place, ClipRecipe& clip, std::string& error) {
  if (!value.is_object()) {
    error = place + ": must be an object";
    return false;
  }
  FieldReader reader(value, place, error);
  Voice voice;
  if (!ReadTimbre(reader, voice, error)) return false;
  voice.at = reader.Number("at", 0.0, 0.0, kMaxClipSeconds);
  voice.length = reader.RequiredNumber("length", 0.0001, kMaxClipSeconds);
  if (voice.wave != Wave::Noise) {
    if (!reader.Has("pitch")) return reader.Fail("\"pitch\" is missing");
    if (!ReadPitches(value.at("pitch"), voice.pitches, reader, "pitch")) return false;
    if (voice.pitches.empty()) return reader.Fail("\"pitch\" names no pitch");
    if (reader.Has("slideTo")) {
      std::vector<double> target;
      if (!ReadPitches(value.at("slideTo"), target, reader, "slideTo")) return false;
      if (target.size() != 1) return reader.Fail("\"slideTo\" must name one pitch");
      // A ratio lets a whole chord slide in step: from 440 Hz to 880 Hz gives 2, which doubles the
      // other pitches too.
      voice.slideRatio = target.front() / voice.pitches.front();
    }
  }
  return reader.Ok() && AddRepeats(reader, voice, clip);
}

// A pattern lays one step per entry of "steps": a pitch or chord sounds for "hold" seconds, "" rests.
bool ReadPattern(const Json& value, const std::string& place, ClipRecipe& clip, std::string& error) {
  if (!value.is_object()) {
    error = place + ": must be an object";
    return false;
  }
  FieldReader reader(value, place, error);
  Voice timbre;
  if (!ReadTimbre(reader, timbre, error)) return false;
  if (timbre.wave == Wave::Noise) return reader.Fail("a pattern plays pitches, so its wave cannot be noise");
  const double at = reader.Number("at", 0.0, 0.0, kMaxClipSeconds);
  const double step = reader.RequiredNumber("step", 0.001, kMaxClipSeconds);
  const double hold = reader.Number("hold", step, 0.0001, kMaxClipSeconds);
  const int repeat = static_cast<int>(reader.Number("repeat", 1, 1, 1000));
  const Json* steps = reader.Array("steps");
  if (!reader.Ok()) return false;
  if (!steps || steps->empty()) return reader.Fail("\"steps\" must list at least one step");
  for (int round = 0; round < repeat; ++round) {
    for (std::size_t i = 0; i < steps->size(); ++i) {
      Voice voice = timbre;
      if (!ReadPitches((*steps)[i], voice.pitches, reader, "steps")) return false;
      // A rest adds no voice, yet its index still takes up one step of time.
      if (voice.pitches.empty()) continue;
      // Counts steps from the start of the pattern: with at 1, step 0.5 and 4 steps, round 1 and i
      // 2 give 1 + (4 + 2) * 0.5 = 4 seconds.
      voice.at = at + (static_cast<double>(round) * static_cast<double>(steps->size()) + static_cast<double>(i)) * step;
      voice.length = hold;
      clip.voices.push_back(std::move(voice));
    }
  }
  return true;
}

// The name becomes part of the output path, so only ASCII letters, digits and underscores pass;
// dots, slashes and blanks are refused, and so is an empty name.
bool IsFileSafeName(const std::string& name) {
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool ReadClip(const Json& value, std::size_t index, SoundBook& book, std::string& error) {
  const std::string place = "clip " + std::to_string(index + 1);
  if (!value.is_object()) {
    error = place + ": must be an object";
    return false;
  }
  FieldReader reader(value, place, error);
  ClipRecipe clip;
  clip.name = reader.Text("name");
  if (!reader.Ok()) return false;
  if (!IsFileSafeName(clip.name)) return reader.Fail("\"name\" must be 1 to 64 letters, digits or underscores");
  const std::string named = "clip \"" + clip.name + "\"";
  FieldReader fields(value, named, error);
  clip.duration = fields.RequiredNumber("duration", 0.001, kMaxClipSeconds);
  clip.loop = fields.Flag("loop", false);
  clip.peak = fields.Number("peak", clip.peak, 0.01, 1.0);
  const Json* voices = fields.Array("voices");
  const Json* patterns = fields.Array("patterns");
  if (!fields.Ok()) return false;
  // Voices go before patterns, and their order matters: RenderClip seeds noise from the index in
  // clip.voices, so a voice inserted earlier changes the noise of those after it.
  if (voices) {
    for (std::size_t i = 0; i < voices->size(); ++i) {
      if (!ReadVoice((*voices)[i], named + " voice " + std::to_string(i + 1), clip, error)) return false;
    }
  }
  if (patterns) {
    for (std::size_t i = 0; i < patterns->size(); ++i) {
      if (!ReadPattern((*patterns)[i], named + " pattern " + std::to_string(i + 1), clip, error)) return false;
    }
  }
  if (clip.voices.empty()) return fields.Fail("has no voice, so it would be silent");
  if (clip.voices.size() > kMaxVoicesPerClip) return fields.Fail("has more than 20000 voices");
  const bool starts = std::any_of(clip.voices.begin(), clip.voices.end(),
                                  [&](const Voice& voice) { return voice.at < clip.duration; });
  if (!starts) return fields.Fail("no voice starts before the clip ends, so it would be silent");
  book.clips.push_back(std::move(clip));
  return true;
}

}  // namespace

std::variant<SoundBook, RecipeError> ParseSoundBook(std::string_view jsonText) {
  // The false turns exceptions off; bad JSON gives a discarded value instead.
  const Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) return RecipeError{"the recipe file is not valid JSON"};
  if (!root.is_object()) return RecipeError{"the recipe file must hold one JSON object"};
  std::string error;
  FieldReader reader(root, "recipe file", error);
  SoundBook book;
  book.sampleRate = static_cast<int>(reader.Number("sampleRate", book.sampleRate, 8000, 96000));
  const Json* clips = reader.Array("clips");
  if (!reader.Ok()) return RecipeError{error};
  if (!clips || clips->empty()) return RecipeError{"recipe file: \"clips\" must list at least one clip"};
  std::set<std::string> names;
  for (std::size_t i = 0; i < clips->size(); ++i) {
    if (!ReadClip((*clips)[i], i, book, error)) return RecipeError{error};
    // ReadClip has just appended the clip, so back() is the one under test. Two clips of one name
    // would share one output file, and the second would replace the first.
    if (!names.insert(book.clips.back().name).second) {
      return RecipeError{"clip \"" + book.clips.back().name + "\" is named twice"};
    }
  }
  return book;
}

}  // namespace tarvolo::sound
