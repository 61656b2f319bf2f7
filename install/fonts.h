// install/fonts.h: the fonts the installation adds, and telling the system about them.
#ifndef INSTALL_FONTS_H
#define INSTALL_FONTS_H

// Set when the file loop registered a font.
extern bool FontAdded;

// Posts the font-change notice to all top-level windows (Win32 only; nothing can fail).
void BroadcastFontChange();

#endif
