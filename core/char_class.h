// core/char_class.h: the ASCII character classes and case folding that every text operation uses.
#ifndef CORE_CHAR_CLASS_H
#define CORE_CHAR_CLASS_H

// Space, tab, line feed or carriage return.
inline bool IsWhitespace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// Line feed or carriage return.
inline bool IsLineBreak(char ch) { return ch == '\n' || ch == '\r'; }

inline bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

inline bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

// Digit, letter or underscore; bytes 128-255 count only when `highIsWord` is true.
inline bool IsWordChar(char ch, bool highIsWord = false) {
  if (IsDigit(ch) || IsLetter(ch) || ch == '_') return true;
  return highIsWord && static_cast<unsigned char>(ch) >= 128;
}

// Folds only A-Z to a-z; every other byte stays.
inline char ToLowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch; }

// Folds only a-z to A-Z; every other byte stays.
inline char ToUpperAscii(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

#endif
