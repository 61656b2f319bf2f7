// builder/inspect_settings.h: the settings and the message tables of an installer as inspect
// prints them: one "Name = value" line per field, coded values with their project names.
#ifndef BUILDER_INSPECT_SETTINGS_H
#define BUILDER_INSPECT_SETTINGS_H

#include <stdio.h>

#include "archive/install_settings.h"
#include "archive/messages.h"

void PrintSettings(const InstallSettings& settings, FILE* out);

// Every language's name, then every message in every language ("13 English = ...").
void PrintMessages(const MessageTable& messages, FILE* out);

#endif
