#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "field/FieldLists.h"
#include "program/Archive.h"
#include "program/FileKind.h"

// A map template: a whole field kept in the template library under a name.
// The file is a 64-byte header holding "Corvan Map Template" padded with
// zero bytes, an int32 version (1), then the field body (FieldFile.h).
inline constexpr std::string_view kMapTemplateFolder = "map";
inline constexpr std::string_view kMapTemplateExtension = "zqmaptempl";
inline constexpr std::string_view kMapTemplateHeader = "Corvan Map Template";
inline constexpr std::size_t kMapTemplateHeaderSize = 64;
inline constexpr std::int32_t kMapTemplateVersion = 1;

// What loading takes for a template file before reading it whole
// (program/FileKind.h), bounded as a field file: its header's text with
// the zero byte that ends it. Any other head is "无效的文件格式".
extern const FileKind kMapTemplateFileKind;

// The template file of the field (fires are stored burning).
Bytes StoreMapTemplate(FieldObjectLists& field);

enum class MapTemplateResult { Loaded, InvalidFormat, UnsupportedVersion, DamagedBody };

// Reads a template file into `field`, which it replaces only when the
// whole file was read.
MapTemplateResult ReadMapTemplate(std::span<const std::uint8_t> bytes, FieldObjectLists& field);

// "无效的文件格式", "不支持的文件版本。" or "文件格式错误。"; empty for Loaded.
std::string_view MapTemplateMessage(MapTemplateResult result);

// How a template joins the field: the field emptied first, or the
// template's objects appended after those of the same role.
enum class MapTemplateMode { Merge = 0, Clear = 1 };

// Moves every object of `loaded` onto the end of its list in `field`.
void AppendFieldLists(FieldObjectLists& field, FieldObjectLists&& loaded);
