// builder/code_page.h: the system's tables for a Windows code page: UTF-8 to the page and back
// (host: the C library's iconv, code_page_host.cpp; Windows: the system's own, code_page_win32.cpp).
#ifndef BUILDER_CODE_PAGE_H
#define BUILDER_CODE_PAGE_H

#include <stddef.h>

#include <string>

// Whether the system can convert UTF-8 to code page `codePage`.
bool CodePageKnown(int codePage);

// Converts well-formed `utf8` to `codePage` into `converted`. False when a character has no place
// in the page, with `failedAt` its byte offset in `utf8` (std::string::npos when the conversion
// failed for another reason).
bool Utf8ToCodePage(const std::string& utf8, int codePage, std::string& converted, size_t& failedAt);

// Converts bytes of `codePage` to UTF-8; each byte that does not convert becomes "?". The text as it
// is when the system does not know the page.
std::string CodePageToUtf8(const std::string& text, int codePage);

#endif
