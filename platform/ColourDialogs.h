#pragma once

#include <QColor>
#include <cstdint>
#include <memory>
#include <optional>

// The colour chooser. Colours are the program's 0x00BBGGRR values. Tests
// replace the service with a scripted one.
class ColourDialogService {
 public:
  virtual ~ColourDialogService() = default;
  // The chosen colour, or nothing when the user cancelled.
  virtual std::optional<std::uint32_t> Choose(std::uint32_t initial) = 0;
};

ColourDialogService& ColourDialogs();
std::unique_ptr<ColourDialogService> SetColourDialogService(std::unique_ptr<ColourDialogService> service);

// A 0x00BBGGRR value as a colour, and back.
QColor ColourOf(std::uint32_t value);
std::uint32_t ValueOf(const QColor& colour);
