/*
 * Reads dialog edit texts into floats in their order, stopping at the first text refused, and
 * formats floats back into the text the edits show.
 */
#include "fieldview/EditReading.h"

std::optional<EditRefusal> ReadFloatEdits(std::span<const std::string> texts, std::span<float> values,
                                          const NumberRange* range) {
  // The loop stops at the shorter span. With three texts and two values, the third text is never
  // read and nothing is refused for it.
  for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i) {
    const int edit = static_cast<int>(i);
    if (range != nullptr) {
      const std::optional<double> value = range->Accept(texts[i]);
      if (!value) return EditRefusal{edit, range->Refusal()};
      values[i] = static_cast<float>(*value);
    } else {
      const std::optional<float> value = ParseFloatField(texts[i]);
      if (!value) return EditRefusal{edit, std::string(kNotANumberMessage)};
      values[i] = *value;
    }
  }
  return std::nullopt;
}

std::string FloatText(float value) { return FormatFloat(value); }
