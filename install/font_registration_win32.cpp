// install/font_registration_win32.cpp: RegisterFont with the system's font value and resource.
#include "install/font_registration.h"

#include <windows.h>

#include "core/font_registry.h"
#include "install/fonts.h"
#include "install/journal_writer.h"

void RegisterFont(const String& face, const String& fileName, bool permanent) {
  JournalFontResource(fileName);
  // A value that cannot be written leaves the font usable for this session: not reported.
  AddFontValue(face.Text(), fileName.Text());
  AddFontResourceA(fileName.Text());
  if (!permanent) AppendFontItem(FontsText, face, fileName);
  FontAdded = true;
}
