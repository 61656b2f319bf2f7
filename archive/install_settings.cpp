// archive/install_settings.cpp: the process-wide InstallSettings.
#include "archive/install_settings.h"

InstallSettings Settings;
