// tests/host/project_file_fixture.h: a project file read from text in a scratch directory that
// holds a few product files, with the fault or the warnings the reading gives.
#ifndef TESTS_HOST_PROJECT_FILE_FIXTURE_H
#define TESTS_HOST_PROJECT_FILE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/project_error.h"
#include "builder/project_reader.h"
#include "tests/host/builder_test_util.h"

// A project the reader refuses, and the start of its fault after the project's path.
struct RefusalCase {
  const char* name;
  std::string text;
  std::string expected;  // ":LINE:COLUMN: error: ..."
};

class ProjectFile : public ::testing::Test {
 protected:
  ProjectFile() {
    scratch.Write("bin/editor.exe", std::string("MZ editor"));
    scratch.Write("fonts/acme.ttf", std::string("font bytes"));
    scratch.Write("license.txt", std::string("\xEF\xBB\xBFLine one\nLine two\n"));
    scratch.Write("readme.txt", std::string("Read me\r\n"));
    scratch.Write("back.bmp", std::string("BM") + std::string(12, 'h') + "DIB bits");
    scratch.Write("folder.ico", std::string("icon"));
  }

  Project Read(const std::string& text) {
    ProjectSource source;
    source.path = scratch.Path("acme.toml");
    source.directory = scratch.Path("");
    source.directory.pop_back();
    return ReadProjectText(text, source);
  }

  // The message of the fault reading `text`, or "<no fault>".
  std::string Fault(const std::string& text) {
    try {
      Read(text);
    } catch (const ProjectError& fault) {
      return fault.what();
    }
    return "<no fault>";
  }

  // Each case's fault begins with the project's path and the case's expected text.
  void ExpectRefusals(const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& test : cases) {
      std::string fault = Fault(test.text);
      EXPECT_EQ(fault.find(scratch.Path("acme.toml") + test.expected), 0u)
          << test.name << ": " << fault;
    }
  }

  // The warnings of reading `text`, one per line.
  std::string Warnings(const std::string& text) {
    std::string lines;
    for (const std::string& warning : Read(text).warnings) lines += warning + "\n";
    return lines;
  }

  ScratchDirectory scratch;
};

#endif
