// builder/console.h: the console the builder writes to (host: console_host.cpp; Windows:
// console_win32.cpp).
#ifndef BUILDER_CONSOLE_H
#define BUILDER_CONSOLE_H

// Makes the console show the builder's UTF-8 output as UTF-8 (Windows; the host's terminals do).
void PrepareConsole();

#endif
