// install/font_registration.cpp: the fonts text.
#include "install/font_registration.h"

// RunFileLoop clears this first; RegisterFont then appends each non-permanent font.
String FontsText;

void AppendFontItem(String& text, const String& face, const String& fileName) {
  text.AppendFormat("\"%s\" \"%s\" ", face.Text(), fileName.Text());
}
