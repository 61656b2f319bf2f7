// tests/e2e/link_reader_win32.cpp: prints what the shell reads from each link file named on the
// command line, one line per field ("target=...", "arguments=...", "work_dir=...", "icon=...,N"),
// then an empty line; "unreadable" for a file that is no link. Exit status 1 when any was unreadable.
#include <stdio.h>

#include "tests/e2e/link_reader.h"

int main(int argc, char** argv) {
  CoInitialize(nullptr);
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    LinkContents link = ReadLink(argv[i]);
    if (!link.loaded) {
      printf("unreadable\n\n");
      status = 1;
      continue;
    }
    printf("target=%s\narguments=%s\nwork_dir=%s\nicon=%s,%d\n\n", link.target.c_str(),
           link.arguments.c_str(), link.workingDir.c_str(), link.icon.c_str(), link.iconIndex);
  }
  CoUninitialize();
  return status;
}
