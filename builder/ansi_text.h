// builder/ansi_text.h: conversion between the project file's UTF-8 and the 8-bit Windows code page
// in which the installer shows its texts.
#ifndef BUILDER_ANSI_TEXT_H
#define BUILDER_ANSI_TEXT_H

#include <string>

const int kDefaultCodePage = 1252;

// Whether the system can convert to and from Windows code page `codePage` (such as 1250-1258, 874,
// 932).
bool IsKnownCodePage(int codePage);

// Converts `utf8` to code page `codePage`. False when the text is not valid UTF-8 or holds a
// character the code page lacks; `fault` then names the first such character.
bool ToAnsi(const std::string& utf8, int codePage, std::string& ansi, std::string& fault);

// Converts bytes of code page `codePage` to UTF-8 for display; bytes that do not convert become
// "?".
std::string FromAnsi(const std::string& ansi, int codePage);

#endif
