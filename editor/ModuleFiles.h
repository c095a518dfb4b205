#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "program/Archive.h"
#include "program/FileKind.h"
#include "program/ProgramList.h"

// The two files that carry one program outside a project: the sub-program
// file (".sub": int32 version 1, then the program's block list) and the
// module template (".zqfuntempl": a 64-byte header "Corvan Module
// Template" with its zero byte and reserved zeros, int32 version 1, then
// the block list). In both the start block carries the program's name.

inline constexpr std::string_view kSubProgramExtension = "sub";
inline constexpr std::string_view kSubProgramFilter = "子程序文件(*.sub)|*.sub||";
inline constexpr std::string_view kModuleTemplateExtension = "zqfuntempl";
inline constexpr std::string_view kModuleTemplateFolder = "module";
inline constexpr std::string_view kModuleTemplateHeader = "Corvan Module Template";
inline constexpr std::size_t kModuleTemplateHeaderSize = 64;
inline constexpr std::int32_t kModuleFileVersion = 1;

inline constexpr std::string_view kInvalidFileFormat = "无效的文件格式";
inline constexpr std::string_view kUnsupportedVersion = "不支持的文件版本。";
inline constexpr std::string_view kBadFirstBlock = "第一个数据块错误。";
inline constexpr std::string_view kTooFewBlocks = "读取数据错误。";

// What the readers below take for the two files before reading one whole
// (program/FileKind.h), bounded as a program file: a ".sub" is the version
// and a block list as a program file's first; a module template is its
// header's text. Any other head is "无效的文件格式".
extern const FileKind kSubProgramFileKind;
extern const FileKind kModuleTemplateFileKind;

// The program written under `name`; the program itself is not changed.
Bytes WriteSubProgramFile(const BlockList& program, std::string_view name);
Bytes WriteModuleTemplateFile(const BlockList& program, std::string_view name);

// A program read from one of the files, linked, or the message that
// refuses the file. The file is outside input: it must hold one program as
// a program file does (start block first, end block last, every link
// within the list, a flow that opens and closes its structures), and each
// call in it must name a sub-program of `programs`, whose list index the
// call then holds.
struct ReadProgram {
  std::unique_ptr<BlockList> program;  // null when refused
  std::string_view refusal;
};
ReadProgram ReadSubProgramFile(std::span<const std::uint8_t> bytes, const ProgramList& programs);
ReadProgram ReadModuleTemplateFile(std::span<const std::uint8_t> bytes, const ProgramList& programs);

// Whether any block of the program calls a sub-program.
bool HoldsCall(const BlockList& program);
