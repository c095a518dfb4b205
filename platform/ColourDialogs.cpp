/*
 * Supplies the colour chooser as a replaceable service whose default shows Qt's colour dialog, and
 * converts between 0x00BBGGRR values and QColor.
 */
#include "platform/ColourDialogs.h"

#include <QColorDialog>

#include "platform/MessageService.h"

namespace {

class QtColourDialogService : public ColourDialogService {
 public:
  std::optional<std::uint32_t> Choose(std::uint32_t initial) override {
    const QColor chosen = QColorDialog::getColor(ColourOf(initial), DialogOwner());
    // Cancelling returns an invalid colour.
    if (!chosen.isValid()) return std::nullopt;
    return ValueOf(chosen);
  }
};

std::unique_ptr<ColourDialogService>& Service() {
  static std::unique_ptr<ColourDialogService> service = std::make_unique<QtColourDialogService>();
  return service;
}

}  // namespace

ColourDialogService& ColourDialogs() { return *Service(); }

// The previous service is handed back so a test can restore it.
std::unique_ptr<ColourDialogService> SetColourDialogService(std::unique_ptr<ColourDialogService> service) {
  std::swap(Service(), service);
  return service;
}

QColor ColourOf(std::uint32_t value) {
  // 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

std::uint32_t ValueOf(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
         (static_cast<std::uint32_t>(colour.blue()) << 16);
}
