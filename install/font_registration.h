// install/font_registration.h: registering a font file that the file loop has written to the
// fonts folder, and the fonts text the uninstaller keeps ("ProductFonts").
#ifndef INSTALL_FONT_REGISTRATION_H
#define INSTALL_FONT_REGISTRATION_H

#include "core/string.h"

// For every font installed without Permanent: the face and the file name, each in double quotes
// and followed by a space.
extern String FontsText;

// Appends the fonts-text item of `face` in `fileName`.
void AppendFontItem(String& text, const String& face, const String& fileName);

// Registers `fileName` (as the entry names it, without a directory) as the font `face`, adds its
// font resource, appends it to FontsText unless `permanent` and sets FontAdded (install/fonts.h).
// Win32 only.
void RegisterFont(const String& face, const String& fileName, bool permanent);

#endif
