// Build-time tool: renders every clip of a recipe file to "<name>.wav" in the output folder.
// Usage: tarvolo_soundgen <recipes.json> <output folder>

#include "client/app/sounds/SoundRecipe.h"
#include "client/app/sounds/Synthesizer.h"
#include "client/app/sounds/WavFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

// Reads the whole recipe text, parses it, creates the output folder, then renders and writes the
// clips in order. The first failure ends the run: 2 for a wrong argument count, 1 for anything
// else. A bad recipe is refused before the folder is touched, while a failed write leaves the
// clips before it on disk.
int main(int argc, char** argv) {
  using namespace tarvolo::sound;
  if (argc != 3) {
    std::cerr << "usage: tarvolo_soundgen <recipes.json> <output folder>\n";
    return 2;
  }
  std::ifstream recipeFile(argv[1], std::ios::binary);
  if (!recipeFile) {
    std::cerr << "tarvolo_soundgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << recipeFile.rdbuf();
  const auto parsed = ParseSoundBook(text.str());
  if (const auto* error = std::get_if<RecipeError>(&parsed)) {
    std::cerr << "tarvolo_soundgen: " << argv[1] << ": " << error->text << "\n";
    return 1;
  }
  // The error case has returned above, so the variant holds a SoundBook here and this get cannot
  // throw.
  const auto& book = std::get<SoundBook>(parsed);
  const std::filesystem::path folder(argv[2]);
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    std::cerr << "tarvolo_soundgen: cannot create " << folder << ": " << made.message() << "\n";
    return 1;
  }
  for (const auto& clip : book.clips) {
    const auto failure = WriteWavFile(folder / (clip.name + ".wav"), RenderClip(clip, book.sampleRate), book.sampleRate);
    if (!failure.empty()) {
      std::cerr << "tarvolo_soundgen: " << failure << "\n";
      return 1;
    }
  }
  return 0;
}
