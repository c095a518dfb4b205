/*
 * Fills a template by copying the text between conversions and putting in the arguments in order;
 * FillTemplate is AppendFilledTemplate into a fresh string with some room reserved.
 */
#include "program/TemplateFill.h"

std::string FillTemplate(std::string_view statementTemplate, std::initializer_list<std::string_view> arguments) {
  std::string text;
  text.reserve(statementTemplate.size() + 32);
  AppendFilledTemplate(text, statementTemplate, arguments);
  return text;
}

void AppendFilledTemplate(std::string& text, std::string_view statementTemplate,
                          std::initializer_list<std::string_view> arguments) {
  auto next = arguments.begin();
  std::size_t copied = 0;  // the template up to here is in the text
  // Each pass finds the next '%'; a '%' at the very end, or one not followed by 's' or 'd', is
  // skipped and later copied with the text around it.
  for (std::size_t at = statementTemplate.find('%'); at != std::string_view::npos;
       at = statementTemplate.find('%', at + 1)) {
    const bool conversion =
        at + 1 < statementTemplate.size() && (statementTemplate[at + 1] == 's' || statementTemplate[at + 1] == 'd');
    if (!conversion) continue;
    text.append(statementTemplate, copied, at - copied);
    if (next != arguments.end()) text += *next++;
    copied = at + 2;
    // With `at` moved onto the letter, the search resumes after it; so "%%d" with argument "7"
    // gives "%7", the first '%' copied as text.
    ++at;
  }
  // Copies what follows the last conversion, or the whole template when there is none.
  text.append(statementTemplate, copied);
}
