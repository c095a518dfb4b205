#include "program/Generator.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "program/AddressIndex.h"
#include "program/Gbk.h"
#include "program/Ports.h"
#include "program/TemplateFill.h"
#include "program/Variables.h"

namespace {

constexpr std::string_view kMainProgramMarker = "主程序";
constexpr std::string_view kSubProgramHeader = "void sub%d(){\r\n";
constexpr std::string_view kInitDevices = " init_devices();\r\n";
constexpr std::string_view kCounterDeclaration = " int i%d;\r\n";
constexpr std::string_view kElseLine = "}else{\r\n";
constexpr std::string_view kCloseLine = "}\r\n";
constexpr std::string_view kSecondsToMilliseconds = "*1000";

constexpr std::array<int, 6> kBaudRates{4800, 9600, 19200, 38400, 57600, 115200};
// The IR obstacle, touch and proximity variables, and the ultrasonic,
// compass and colour channels, come in groups of four.
constexpr int kSensorChannels = 4;

std::string Decimal(long long value) { return std::to_string(value); }

// Truncation towards zero that stays defined for any float a file may hold.
long long Trunc(long double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<long double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<long double>(INT_MAX)) return INT_MAX;
  return static_cast<long long>(value);
}

// Seconds to milliseconds, in extended precision before truncation: a stored
// 0.7f is just below 0.7 and gives 699.
long long Milliseconds(float seconds) { return Trunc(static_cast<long double>(seconds) * 100 * 10); }

template <std::size_t N>
int Lookup(const std::array<int, N>& table, long long index) {
  return table[static_cast<std::size_t>(std::clamp<long long>(index, 0, N - 1))];
}

std::string_view GeneralVariableName(long long index) {
  if (index < 0 || index >= kGeneralVariableCount) return {};
  return VariableAt(GeneralVariableRow(static_cast<int>(index))).cName;
}

const VariableRow* VariableRowAt(long long row) {
  return row >= 0 && row < kVariableCount ? &VariableAt(static_cast<int>(row)) : nullptr;
}

std::string_view VariableCName(long long row) {
  const VariableRow* variable = VariableRowAt(row);
  return variable != nullptr ? variable->cName : std::string_view{};
}

std::string VariableTypeCode(long long row) {
  const VariableRow* variable = VariableRowAt(row);
  return variable != nullptr ? Decimal(variable->typeCode) : std::string{};
}

std::string_view BlockPortName(const CBlock& block) {
  const std::optional<PortTable> table = PortTableForKind(block.m_nKind);
  return table ? PortName(*table, g_deviceType, block.m_nPort) : std::string_view{};
}

// The integer parameter, or the general variable it names.
std::string ParamOrVariable(const CBlock& block) {
  if (block.m_nVarFlags & kVarFlagParam) return std::string(GeneralVariableName(block.m_nParam));
  return Decimal(block.m_nParam);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Which display names of the variable table a text holds, found in one
// pass over the text through a byte trie of the names.
//
// Replacing puts in C names. When every C name begins with a character that
// no display name holds, a display name found after some replacements lies
// wholly in characters the text had from the start, side by side as they
// are now (a replaced name leaves its C name between its neighbours): so
// only the rows whose names the text holds as it comes need replacing, in
// table order. Where the table does not allow that reasoning, every row is
// looked for.
class DisplayNameIndex {
 public:
  explicit DisplayNameIndex(std::span<const VariableRow> table) : table_(table) {
    namesStayWhole_ = table.size() <= kVariableCount &&
                      std::ranges::none_of(table, [&table](const VariableRow& row) {
                        return row.displayName.empty() || row.cName.empty() ||
                               std::ranges::any_of(table, [&row](const VariableRow& other) {
                                 return other.displayName.find(row.cName[0]) != std::string_view::npos;
                               });
                      });
    if (!namesStayWhole_) return;
    for (std::size_t row = 0; row < table.size(); ++row) Add(table[row].displayName, row);
    firstStep_.fill(kNoNode);
    for (const auto& [byte, child] : nodes_.front().next) firstStep_[static_cast<unsigned char>(byte)] = child;
  }

  const VariableRow* Table() const { return table_.data(); }

  std::string Convert(std::string text) const {
    if (!namesStayWhole_) {
      for (const VariableRow& row : table_) ReplaceAll(text, row.displayName, row.cName);
      return text;
    }
    std::bitset<kVariableCount> present;
    for (std::size_t at = 0; at < text.size(); ++at) {
      std::uint32_t node = firstStep_[static_cast<unsigned char>(text[at])];
      for (std::size_t k = at + 1; node != kNoNode; node = k < text.size() ? Next(node, text[k++]) : kNoNode) {
        for (const std::size_t row : nodes_[node].rows) present.set(row);
      }
    }
    for (std::size_t row = 0; present.any() && row < table_.size(); ++row) {
      if (present.test(row)) {
        ReplaceAll(text, table_[row].displayName, table_[row].cName);
        present.reset(row);
      }
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kNoNode = 0xFFFFFFFF;
  struct Node {
    std::vector<std::pair<char, std::uint32_t>> next;
    std::vector<std::size_t> rows;  // the rows whose names end here
  };

  std::uint32_t Next(std::uint32_t node, char byte) const {
    for (const auto& [edge, child] : nodes_[node].next) {
      if (edge == byte) return child;
    }
    return kNoNode;
  }

  void Add(std::string_view name, std::size_t row) {
    std::uint32_t node = 0;
    for (const char byte : name) {
      std::uint32_t child = Next(node, byte);
      if (child == kNoNode) {
        child = static_cast<std::uint32_t>(nodes_.size());
        nodes_[node].next.emplace_back(byte, child);
        nodes_.emplace_back();
      }
      node = child;
    }
    nodes_[node].rows.push_back(row);
  }

  std::span<const VariableRow> table_;
  bool namesStayWhole_ = false;
  std::vector<Node> nodes_{1};  // the root first
  std::array<std::uint32_t, 256> firstStep_{};  // the root's child by byte, for a quick start
};

// Conditions and expressions name variables as the user sees them. Rows are
// replaced in table order, so "通用变量10" becomes "int_1" + "0".
std::string ConvertDisplayNames(std::string text) {
  const std::span<const VariableRow> table = VariableTable();
  thread_local std::optional<DisplayNameIndex> index;  // of the active release's table
  if (!index || index->Table() != table.data()) index.emplace(table);
  return index->Convert(std::move(text));
}

// The value of atoi, without its undefined overflow: leading blanks, a sign,
// digits; anything else ends the number.
int ParseLeadingInt(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t\r\n\v\f");
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min<long long>(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t begin = 0;;) {
    const std::size_t end = text.find(separator, begin);
    parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

// The name without its last four characters (a file name without ".mp3").
std::string_view WithoutLastCharacters(std::string_view utf8, int count) {
  std::size_t end = utf8.size();
  for (int i = 0; i < count && end > 0; ++i) {
    do --end;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80);
  }
  return utf8.substr(0, end);
}

std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(" \t\r\n\v\f") + 1);
  return text;
}

std::string Indent(int level) { return std::string(static_cast<std::size_t>(std::max(level, 0)), ' '); }

// Length in UTF-16 units, or none past the counted limit.
std::optional<int> WideLength(std::string_view text) {
  const std::size_t units = CountUtf16Units(text);
  if (units > static_cast<std::size_t>(kMaxCountedWideChars)) return std::nullopt;
  return static_cast<int>(units);
}

// Appends the program's text to `text`; positions below are byte offsets
// into all of it, the program's own text beginning at base_.
class Generator {
 public:
  Generator(BlockList& program, int mainProgramCount, const CBlock* marked, std::string& text)
      : program_(program), mainProgramCount_(mainProgramCount), marked_(marked), text_(text), base_(text.size()) {}

  void Generate(int subProgramNumber, int& markStart, int& markEnd);

 private:
  struct Continuation {
    CBlock* block = nullptr;  // none ends the walk
    bool direct = false;      // emitted even when it has no successor
  };
  struct OpenStructure {
    std::size_t offset;  // text length before its opening line
    bool marked;
  };

  void Walk();
  Continuation Emit(CBlock& block);
  // Appends the filled template of a one-line statement; nothing for a kind with none.
  void AppendStatement(std::string& out, CBlock& block) const;
  void EmitStatement(CBlock& block);
  void EmitMusic(const CBlock& block);
  void EmitCode(const CBlock& block);
  void Open(const CBlock& block, std::string_view line);
  Continuation Close(CBlock& block, std::string_view line);
  Continuation ArriveAtJoin(CBlock& join);
  void EmitLine(int level, std::string_view line) { text_.append(static_cast<std::size_t>(std::max(level, 0)), ' ') += line; }
  // The statement template filled with the block's text (after a general
  // variable's C name, when one is given) and its display names converted.
  // A program repeats its conditions, so each distinct statement is made
  // once.
  const std::string& ConvertedStatement(std::string_view statementTemplate, std::optional<std::string_view> variable,
                                        std::string_view text) const;
  void Mark(std::size_t begin, std::size_t end) { markBytes_ = {begin, end}; }

  BlockList& program_;
  const int mainProgramCount_;
  const CBlock* const marked_;

  std::string& text_;
  const std::size_t base_;
  int level_ = 0;
  int forCount_ = 0;
  std::vector<const CBlock*> ifStack_;  // open ifs; an if whose then-branch ended is replaced by its join
  std::vector<OpenStructure> structures_;
  std::optional<std::pair<std::size_t, std::size_t>> markBytes_;
  struct StatementKey {
    const char* statementTemplate;
    std::optional<std::string_view> variable;  // a view into the variable table
    std::string_view text;                     // a view into the block, which outlives the generator
    bool operator==(const StatementKey&) const = default;
  };
  struct StatementKeyHash {
    std::size_t operator()(const StatementKey& key) const {
      const std::size_t where = std::hash<const void*>{}(key.statementTemplate) ^
                                (key.variable ? std::hash<const void*>{}(key.variable->data()) * 31 : 0);
      return std::hash<std::string_view>{}(key.text) ^ (where * 0x9E3779B97F4A7C15ull);
    }
  };
  mutable std::unordered_map<StatementKey, std::string, StatementKeyHash> converted_;
};

const std::string& Generator::ConvertedStatement(std::string_view statementTemplate,
                                                 std::optional<std::string_view> variable, std::string_view text) const {
  const StatementKey key{statementTemplate.data(), variable, text};
  const auto known = converted_.find(key);
  if (known != converted_.end()) return known->second;
  std::string filled = variable ? FillTemplate(statementTemplate, {*variable, text}) : FillTemplate(statementTemplate, {text});
  return converted_.emplace(key, ConvertDisplayNames(std::move(filled))).first->second;
}

void Generator::Generate(int subProgramNumber, int& markStart, int& markEnd) {
  if (program_.empty() || program_.front() == nullptr) return;
  Walk();
  text_ += kCloseLine;

  std::string prefix;
  if (program_.front()->m_strName.find(kMainProgramMarker) != std::string::npos) {
    (prefix = GetBlockTemplate(BLOCK_START)) += kInitDevices;
  } else {
    prefix = FillTemplate(kSubProgramHeader, {Decimal(subProgramNumber)});
  }
  for (int n = 1; n <= forCount_; ++n) prefix += FillTemplate(kCounterDeclaration, {Decimal(n)});

  if (markBytes_) {
    const std::string_view own = std::string_view(text_).substr(base_);
    const std::optional<int> begin = WideLength(own.substr(0, markBytes_->first - base_));
    const std::optional<int> end = WideLength(own.substr(0, markBytes_->second - base_));
    // Past the counted limit the offsets would mean nothing: report no range.
    if (begin && end) {
      const int prefixLength = CountWideChars(prefix);
      markStart = *begin + prefixLength;
      markEnd = *end + prefixLength;
    }
  }
  text_.insert(base_, prefix);
}

void Generator::Walk() {
  // Links are followed only to blocks of this program, and no block is
  // emitted more often than a join (twice), so broken links end the walk.
  AddressIndex members(program_.size());
  for (const auto& block : program_) members.Insert(block.get(), 0);
  std::size_t stepsLeft = 2 * program_.size();

  CBlock* current = program_.front().get();
  while (stepsLeft-- > 0) {
    const Continuation next = Emit(*current);
    if (next.block == nullptr || !members.Find(next.block)) return;
    if (!next.direct && next.block->m_pNext == nullptr) return;  // the end block
    current = next.block;
  }
}

Generator::Continuation Generator::Emit(CBlock& block) {
  const std::string_view statementTemplate = GetBlockTemplate(block.m_nKind);
  const Continuation next{block.m_pNext};
  switch (GetBlockCategory(block.m_nKind)) {
    case BLOCK_START:
      ++level_;
      return next;
    case BLOCK_END:
    case BLOCK_EMPTY:
      return next;
    case BLOCK_JOIN:
      return ArriveAtJoin(block);
    case BLOCK_LOOP_END:
      if (block.m_nKind == BLOCK_DO_END) {
        return Close(block, ConvertedStatement(statementTemplate, std::nullopt, block.m_strName));
      }
      return Close(block, statementTemplate);
    case BCAT_IF:
      ifStack_.push_back(&block);
      Open(block, ConvertedStatement(statementTemplate, std::nullopt, block.m_strName));
      return next;
    case BCAT_LOOP:
      if (block.m_nKind == BLOCK_WHILE) {
        Open(block, ConvertedStatement(statementTemplate, std::nullopt, block.m_strName));
      } else if (block.m_nKind == BLOCK_FOR) {
        const std::string counter = Decimal(++forCount_);
        Open(block, FillTemplate(statementTemplate, {counter, counter, ParamOrVariable(block), counter}));
      } else {
        Open(block, statementTemplate);
      }
      return next;
    case BCAT_CODE:
      EmitCode(block);
      return next;
    default:
      if (block.m_nKind == BLOCK_MUSIC) {
        EmitMusic(block);
      } else {
        EmitStatement(block);
      }
      return next;
  }
}

void Generator::AppendStatement(std::string& out, CBlock& block) const {
  const std::string_view statementTemplate = GetBlockTemplate(block.m_nKind);
  const auto fill = [&](std::initializer_list<std::string_view> arguments) {
    AppendFilledTemplate(out, statementTemplate, arguments);
  };
  const std::string_view port = BlockPortName(block);
  const bool floatIsVariable = (block.m_nVarFlags & kVarFlagFloat) != 0;
  const long long floatVariable = Trunc(block.m_fParam);

  switch (block.m_nKind) {
    case BLOCK_IR_OBSTACLE:
    case BLOCK_TOUCH:
    case BLOCK_PROXIMITY:
    case BLOCK_ULTRASONIC:
    case BLOCK_COMPASS:
    case BLOCK_COLOR_PIO:
      block.m_nParam = std::clamp(block.m_nParam, 0, kSensorChannels - 1);
      return fill({port, Decimal(block.m_nParam)});
    case BLOCK_TRACK_SENSOR:
    case BLOCK_GPIO_IN:
    case BLOCK_CAPACITIVE:
    case BLOCK_BRIGHTNESS_X:
    case BLOCK_BRIGHTNESS:
    case BLOCK_ADC:
    case BLOCK_UART_READ:
    case BLOCK_UART_WRITE:
    case BLOCK_COLOR_UART:
    case BLOCK_REMOTE:
    case BLOCK_COLOR_LED:
      return fill({port, Decimal(block.m_nParam)});
    case BLOCK_SOUND_SENSOR:
    case BLOCK_PHOTO_SENSOR:
    case BLOCK_LIGHT_SENSOR:
    case BLOCK_MAGNET:
    case BLOCK_TILT:
    case BLOCK_VIBRATION:
    case BLOCK_LIGHT_GATE:
    case BLOCK_WATER_SENSOR:
    case BLOCK_SMOKE:
    case BLOCK_FLAME:
    case BLOCK_BODY_IR:
    case BLOCK_CHROMA:
    case BLOCK_TEMPERATURE:
    case BLOCK_SOIL_HUMIDITY:
    case BLOCK_AIR_HUMIDITY:
    case BLOCK_PRESSURE:
    case BLOCK_SOUND_LEVEL:
    case BLOCK_AIR_QUALITY:
    case BLOCK_PEN:
      return fill({port});
    case BLOCK_UART_INIT:
      return fill({Decimal(Lookup(kBaudRates, block.m_nParam))});
    case BLOCK_LIGHT:
    case BLOCK_FAN:
    case BLOCK_BUZZER:
    case BLOCK_RELAY:
    case BLOCK_OUTPUT:
      return fill({port, Decimal(OutputBlockLevel(block.m_nParam))});
    case BLOCK_FAST_MOTOR:
    case BLOCK_SLOW_MOTOR:
      return fill({ParamOrVariable(block),
                    floatIsVariable ? std::string(GeneralVariableName(floatVariable)) : Decimal(floatVariable)});
    case BLOCK_FORWARD:
      return fill({ParamOrVariable(block), floatIsVariable
                                               ? std::string(GeneralVariableName(floatVariable)) += kSecondsToMilliseconds
                                               : Decimal(Milliseconds(block.m_fParam))});
    case BLOCK_TURN:
      return fill({ParamOrVariable(block), floatIsVariable ? std::string(GeneralVariableName(floatVariable))
                                                           : Decimal(Trunc(block.m_fParam + 0.5L))});
    case BLOCK_DELAY:
      return fill({(block.m_nVarFlags & kVarFlagParam)
                       ? std::string(GeneralVariableName(block.m_nParam)) += kSecondsToMilliseconds
                       : Decimal(Milliseconds(block.m_fParam))});
    case BLOCK_ASSIGN:
      out += ConvertedStatement(statementTemplate, GeneralVariableName(block.m_nParam), block.m_strName);
      return;
    case BLOCK_SUBROUTINE:
    case BLOCK_CALL:
      return fill({Decimal(static_cast<long long>(block.m_nParam) - mainProgramCount_ + 1)});
    case BLOCK_MOTOR:
      return fill({Decimal(block.m_nPort), ParamOrVariable(block)});
    case BLOCK_LED_DISPLAY:
      return fill({port, VariableCName(block.m_nParam)});
    case BLOCK_AUDIO:
      return fill({port, Decimal(3LL * block.m_nParam), WithoutLastCharacters(block.m_strName, 4)});
    case BLOCK_LCD_DISPLAY:
      return fill({port, Decimal(floatVariable), VariableTypeCode(block.m_nParam), VariableCName(block.m_nParam)});
    default:
      // The fixed statements and the time read take no arguments; a kind
      // outside the tables has no template and yields nothing.
      out += statementTemplate;
      return;
  }
}

void Generator::EmitStatement(CBlock& block) {
  const std::size_t before = text_.size();
  text_.append(static_cast<std::size_t>(std::max(level_, 0)), ' ');
  const std::size_t start = text_.size();
  AppendStatement(text_, block);
  if (text_.size() == start) {
    text_.resize(before);  // no statement: no line either
    return;
  }
  if (&block == marked_) Mark(start, text_.size());
}

// One line per comma-separated note "a|b|c|d"; a missing part reads 0.
void Generator::EmitMusic(const CBlock& block) {
  const std::size_t before = text_.size();
  const std::string_view port = BlockPortName(block);
  const std::string_view statementTemplate = GetBlockTemplate(block.m_nKind);
  for (std::string_view note : Split(block.m_strName, ',')) {
    if (note.empty()) continue;
    std::array<std::string, 4> values{"0", "0", "0", "0"};
    const std::vector<std::string_view> parts = Split(note, '|');
    for (std::size_t i = 0; i < values.size() && i < parts.size(); ++i) values[i] = Decimal(ParseLeadingInt(parts[i]));
    EmitLine(level_, FillTemplate(statementTemplate, {port, values[0], values[1], values[2], values[3]}));
  }
  if (&block == marked_ && text_.size() != before) Mark(before, text_.size());
}

// The user's own C, indented to the current level on every line.
void Generator::EmitCode(const CBlock& block) {
  if (block.m_strName.empty()) return;
  const std::string indent = Indent(level_);
  std::string code = block.m_strName;
  ReplaceAll(code, "\r\n", "\r\n" + indent);
  const std::size_t before = text_.size();
  (text_ += TrimRight(indent + code)) += "\r\n";
  if (&block == marked_) Mark(before, text_.size());
}

void Generator::Open(const CBlock& block, std::string_view line) {
  structures_.push_back({text_.size(), &block == marked_});
  EmitLine(level_, line);
  ++level_;
}

Generator::Continuation Generator::Close(CBlock& block, std::string_view line) {
  if (structures_.empty()) return {};  // a closing block with nothing open
  const OpenStructure opened = structures_.back();
  structures_.pop_back();
  --level_;
  EmitLine(level_, line);
  if (&block == marked_ || opened.marked) Mark(opened.offset, text_.size());
  return {block.m_pNext};
}

// A join is reached twice: from the end of the then-branch, while its if is
// the innermost open one, and from the end of the else-branch, when the join
// itself has taken the if's place.
Generator::Continuation Generator::ArriveAtJoin(CBlock& join) {
  if (ifStack_.empty()) return {};
  if (ifStack_.back() == &join) {
    ifStack_.pop_back();
    return Close(join, kCloseLine);
  }
  const CBlock* ifBlock = ifStack_.back();
  if (GetBlockCategory(ifBlock->m_nKind) != BCAT_IF) return {};
  ifStack_.back() = &join;
  EmitLine(level_ - 1, kElseLine);
  return {ifBlock->m_pElse, true};
}

}  // namespace

void AppendProgramC(std::string& text, BlockList& program, int mainProgramCount, int subProgramNumber,
                    const CBlock* marked, int& markStart, int& markEnd) {
  Generator(program, mainProgramCount, marked, text).Generate(subProgramNumber, markStart, markEnd);
}

std::string GenerateProgramC(BlockList& program, int mainProgramCount, int subProgramNumber,
                             const CBlock* marked, int& markStart, int& markEnd) {
  std::string text;
  AppendProgramC(text, program, mainProgramCount, subProgramNumber, marked, markStart, markEnd);
  return text;
}

int OutputBlockLevel(std::int32_t state) {
  // The state indices the output dialogs offer, and what each drives the port to.
  constexpr std::array<int, 4> kOutputStates{0, 1, 1, 0};
  return Lookup(kOutputStates, state);
}

int CountWideChars(std::string_view text) { return WideLength(text).value_or(0); }
