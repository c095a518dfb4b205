#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "field/Thing.h"
#include "program/Archive.h"

// The field's private clipboard format: the selected objects as one
// archive stream, a count and then each object as a new "CThing" in the
// selection's order.
inline constexpr std::string_view kFieldClipFormat = "CRVN70SClipFormat";

Bytes EncodeFieldClipboard(std::span<CThing* const> selection);
// The objects of a block, or nothing when the block is damaged.
std::optional<std::vector<std::unique_ptr<CThing>>> DecodeFieldClipboard(std::span<const std::uint8_t> bytes);
