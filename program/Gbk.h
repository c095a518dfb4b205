#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text is UTF-8 inside the program and GBK (code page 936) in every stored
// byte. The policy for text that does not fit the other side:
//  - a character GBK cannot hold is written as "?" (one byte), as the
//    system's own code-page conversion does;
//  - a byte sequence that is no GBK character reads as U+FFFD, one per byte.

std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
// The text as GBK, or nothing when it holds a character GBK cannot hold
// (or bytes that are no UTF-8): for a file that must not lose any.
std::optional<std::string> Utf8ToGbkExactly(std::string_view utf8);

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF, no character cut off at the end).
bool IsValidUtf8(std::string_view bytes);

// Length in bytes of the text once stored as GBK.
std::size_t GbkByteLength(std::string_view utf8);

// UTF-16 helpers: the wide string form some archives carry, and character
// positions counted the way the text panes count them.
std::string Utf16ToUtf8(std::u16string_view utf16);
std::size_t CountUtf16Units(std::string_view utf8);
