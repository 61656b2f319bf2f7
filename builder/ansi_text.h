// builder/ansi_text.h: conversion between the project file's UTF-8 and the 8-bit Windows code page
// in which the installer shows its texts.
#ifndef BUILDER_ANSI_TEXT_H
#define BUILDER_ANSI_TEXT_H

#include <stdint.h>

#include <string>

const int kDefaultCodePage = 1252;

// The code pages an installer's texts may be stored in: those Windows uses as a system's ANSI code
// page (874, 932, 936, 949, 950, 1250-1258); OEM and EBCDIC pages would garble every text.
extern const char kAnsiCodePageList[];

// Whether `codePage` is one of them (judged as given, before any narrowing) and the system can
// convert to it.
bool IsAnsiCodePage(int64_t codePage);

// Whether `text` is well-formed UTF-8; when not, `offset` is where the first bad byte lies.
bool IsUtf8(const std::string& text, size_t& offset);

// Converts `utf8` to code page `codePage`. False when the text is not valid UTF-8 or holds a
// character the code page lacks; `fault` then names the first such character.
bool ToAnsi(const std::string& utf8, int codePage, std::string& ansi, std::string& fault);

// Converts bytes of code page `codePage` to UTF-8 for display; bytes that do not convert become
// "?".
std::string FromAnsi(const std::string& ansi, int codePage);

#endif
