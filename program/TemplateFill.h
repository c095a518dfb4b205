#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills a statement template of the block-kind table. Each "%s" or "%d"
// takes the next argument as text (numbers are formatted by the caller); a
// conversion with no argument left writes nothing, arguments left over are
// ignored, and every other character, "%" included, is copied unchanged.
// No template ever reaches a printf-style function.
std::string FillTemplate(std::string_view statementTemplate, std::initializer_list<std::string_view> arguments);
// The same, appended to `text`.
void AppendFilledTemplate(std::string& text, std::string_view statementTemplate,
                          std::initializer_list<std::string_view> arguments);
