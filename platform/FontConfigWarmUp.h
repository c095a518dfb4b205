#pragma once

#include <string>
#include <thread>
#include <vector>

// Starts reading the system's font configuration (its files and the font
// caches) on a thread of its own, so that it overlaps the rest of the
// start-up: connecting to the display, loading plugins, building widgets.
// The configuration is process-wide: when Qt first asks for a font it
// finds it read already. Finish() waits for the thread; call it before
// the first font is used, so that Qt's own request never reads the
// configuration a second time alongside it.
// The thread also runs fontconfig's substitutions for the family names the
// program checks on its way to the window (`checkedFamilies`, and the
// family behind the generic name), and sees which of them name a font
// first: Finish() keeps them for HasFontFamily, which then answers for
// those without Qt's font database.
class FontConfigWarmUp {
 public:
  explicit FontConfigWarmUp(std::vector<std::string> checkedFamilies = {});
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  void Finish();

  // After Finish(), with the application running: where the application
  // font is Qt's generic "Sans Serif" (no desktop theme named a family),
  // names the installed family that fontconfig resolves it to instead,
  // which the thread looked up. It is the same font; Qt then finds it at
  // once, where for the generic name it sorted every installed font, for
  // each script of the first texts it measured, on the way to the window.
  void NameTheGenericFamily() const;

 private:
  std::thread thread_;
  // Written by the thread, read after Finish().
  std::vector<std::string> checkedFamilies_;
  std::string genericSans_;
  struct Substitute {
    std::string family;
    std::string substituted;
    bool firstNameOfAFont = false;
  };
  std::vector<Substitute> substitutes_;
};
