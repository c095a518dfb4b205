#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/DialogNumbers.h"

// The number edits of a field dialog are read in their order, as the
// framework's data exchange reads them: the first edit refused stops the
// reading and keeps the dialog open with that edit in focus.
struct EditRefusal {
  int edit;  // index into the texts read
  std::string text;
};

// Reads `texts` into `values` (the same length): a text that is no number
// is refused, and with a range any text outside it. Values before the
// refused edit are already written.
std::optional<EditRefusal> ReadFloatEdits(std::span<const std::string> texts, std::span<float> values,
                                          const NumberRange* range = nullptr);

// A float as the edits show it (six significant digits).
std::string FloatText(float value);
