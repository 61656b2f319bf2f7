// install/archive_loading.h: the installer's side of reading its own archive: the background
// window, the 64-bit rule and the directory defaults while the settings are read; the progress
// window and the volume prompts while the file data is assembled.
#ifndef INSTALL_ARCHIVE_LOADING_H
#define INSTALL_ARCHIVE_LOADING_H

// LoadSettings of OwnArchiveHeader with the installer's actions. A 64-bit installation on a
// 32-bit system ends the process silently in automatic mode and with a fatal message otherwise;
// every other failure is LoadSettings's. Then the file data's first pass starts beside the rest
// of the start-up (StartCheckingFileData).
void LoadOwnSettings();

// Opens the progress window, then LoadFileData with its steps and volume prompts there; Cancel at
// a volume prompt leads to the abort question. Failures are LoadFileData's.
void LoadOwnFileData();

#endif
