#include "program/TemplateFill.h"

std::string FillTemplate(std::string_view statementTemplate, std::initializer_list<std::string_view> arguments) {
  std::string text;
  text.reserve(statementTemplate.size() + 32);
  auto next = arguments.begin();
  for (std::size_t i = 0; i < statementTemplate.size(); ++i) {
    const char c = statementTemplate[i];
    const bool conversion = c == '%' && i + 1 < statementTemplate.size() &&
                            (statementTemplate[i + 1] == 's' || statementTemplate[i + 1] == 'd');
    if (!conversion) {
      text += c;
      continue;
    }
    if (next != arguments.end()) text += *next++;
    ++i;
  }
  return text;
}
