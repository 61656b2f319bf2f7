// tests/host/builder_refusals_test.cpp: projects the builder refuses because their installers could
// not install as written (names Windows cannot hold, folders that are blank or made of themselves,
// files the installer's own outputs would overwrite, options that act only with others), each fault
// naming the file, the line and what is wrong; and what stays accepted beside them.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/host/project_file_fixture.h"

namespace {

// Each test builds a small project text from shared pieces, changes one thing in it and checks the
// fault the reader gives; other tests check that close neighbours of the refused projects are
// still accepted, or accepted with a warning. The pieces have fixed lengths: kHead is two lines,
// kUninstall three and kFile two, and the positions in the expected texts are counted from them.
// Fault, Read, Warnings and ExpectRefusals come from the fixture, which also supplies the scratch
// directory that sources and pages are read from.
const std::string kHead = "[product]\nname = \"Acme\"\n";
// Needed wherever a case tests a key that acts only with the uninstall option. With kHead the
// reader would refuse the key for the missing option, and the fault under test would not show.
const std::string kUninstall = "[product]\nname = \"Acme\"\noptions = [\"uninstall\"]\n";
const std::string kFile = "[[files]]\nsource = \"bin/editor.exe\"\n";

std::string Named(const std::string& name) { return kHead + kFile + "name = \"" + name + "\"\n"; }
// The same for target, whose longer key moves the value to column 10.
std::string Targeted(const std::string& target) {
  return kHead + kFile + "target = \"" + target + "\"\n";
}

// Names are checked part by part. A device name is refused in any letter case, with an extension,
// and as a folder as well as a file. Files and folders must not share a name either, again
// ignoring case: "d" and "D\x.txt" clash whichever comes first, and the fault falls on the later
// entry. A volume's base name is judged by the file name made from it, so "COM" is refused because
// the second volume would be COM2.XAR.
TEST_F(ProjectFile, NamesWindowsCannotHoldAreRefused) {
  ExpectRefusals({
      {"a device with an extension", Named("nul.txt"),
       ":5:8: error: files[1].name: \"nul.txt\": \"nul.txt\" is a Windows device name"},
      {"a device", Named("NUL"),
       ":5:8: error: files[1].name: \"NUL\": \"NUL\" is a Windows device"},
      {"a console", Named("CON"), ":5:8: error: files[1].name: \"CON\": \"CON\" is a Windows"},
      {"a device in a folder", Named("sub\\\\COM1"),
       ":5:8: error: files[1].name: \"sub\\COM1\": \"COM1\": \"COM1\" is a Windows device"},
      {"a device as a folder", Named("aux\\\\a.txt"), ":5:8: error: files[1].name: \"aux\\a.txt\""},
      {"dots only", Named("..."), ":5:8: error: files[1].name: \"...\": the name ends with a dot"},
      {"a trailing dot", Named("readme."),
       ":5:8: error: files[1].name: \"readme.\": the name ends"},
      {"a trailing blank", Named("readme "),
       ":5:8: error: files[1].name: \"readme \": the name ends"},
      {"a blank name", Named(" "), ":5:8: error: files[1].name: \" \": the path is blank"},
      {"a blank folder", Named("sub/ /x.txt"),
       ":5:8: error: files[1].name: \"sub/ /x.txt\": \" \": the name is blank"},
      {"300 characters", Named(std::string(300, 'a')), ":5:8: error: files[1].name: \"aaaa"},
      {"an absolute name", Named("C:\\\\x.txt"),
       ":5:8: error: files[1].name: \"C:\\x.txt\": an absolute"},
      {"a target leaving the folder", Targeted("../evil.txt"),
       ":5:10: error: files[1].target: \"..\\evil.txt\": \"..\" leaves the folder"},
      {"a target with a character Windows refuses", Targeted("q?.txt"),
       ":5:10: error: files[1].target: \"q?.txt\": Windows names cannot hold the character ?"},
      {"a target with a slash", Targeted("sub/two.txt"),
       ":5:10: error: files[1].target: \"sub/two.txt\": write the folders of a target with a "
       "backslash"},
      {"a target at a drive", Targeted("C:\\\\evil.txt"), ":5:10: error: files[1].target:"},
      {"a target device after a variable", Targeted("%WinDir%\\\\nul"),
       ":5:10: error: files[1].target: \"nul\": \"nul\" is a Windows device"},
      {"a file beside a folder of its name",
       kHead + kFile + "name = \"d\"\n" + kFile + "name = \"D\\\\x.txt\"\n",
       ":8:8: error: files[2].name: the folder D is also the file of files[1] (line 5)"},
      {"a folder beside a file of its name",
       kHead + kFile + "name = \"d/x.txt\"\n" + kFile + "name = \"d\"\n",
       ":8:8: error: files[2].name: the file d is also a folder, holding the file of files[1] "
       "(line 5)"},
      {"a shortcut name", kHead + kFile + "desktop = \"Acme|Editor\"\n",
       ":5:11: error: files[1].desktop: \"Acme|Editor\": Windows names cannot hold the character "
       "|"},
      {"an extra shortcut's name",
       kHead +
           "[[shortcuts]]\ntarget = \"%InstallDir%\\\\a.exe\"\nname = \"a:b\"\ndesktop = true\n",
       ":5:8: error: shortcuts[1].name: \"a:b\""},
      {"the start-menu folder", kHead + "start_menu = \"Acme\\\\..\\\\..\"\n",
       ":3:14: error: product.start_menu: \"Acme\\..\\..\": \"..\" leaves the folder"},
      {"the desktop folder", kHead + "desktop_folder = \"CON\"\n",
       ":3:18: error: product.desktop_folder: \"CON\": \"CON\" is a Windows device name"},
      {"the uninstall subfolder", kHead + "[uninstaller]\nsubdir = \"../../..\"\n",
       ":4:10: error: uninstaller.subdir: \"../../..\": \"..\" leaves the folder"},
      {"the uninstaller's name", kUninstall + "[uninstaller]\nname = \"Un/install.exe\"\n",
       ":5:8: error: uninstaller.name: \"Un/install.exe\": Windows names cannot hold the character "
       "/"},
      {"a volume name with a wildcard", kHead + "[volumes]\nbase_name = \"DISK*\"\n",
       ":4:13: error: volumes.base_name: the volume DISK*2.XAR: Windows names cannot hold the "
       "character *"},
      {"a volume name with a bracket", kHead + "[volumes]\nbase_name = \"a<b\"\n",
       ":4:13: error: volumes.base_name: the volume a<b2.XAR"},
      {"a volume name that makes a device", kHead + "[volumes]\nbase_name = \"COM\"\n",
       ":4:13: error: volumes.base_name: the volume COM2.XAR: \"COM2.XAR\" is a Windows device"},
  });
}

// Without install_dir the product name is also the installation folder, so it must be a valid
// folder name; most of these cases write their own [product] table for that reason. The path limit
// is checked on the full default path: "C:\Program Files\Acme\" is 22 characters, and 120 + 1 +
// 130 more make 273, past 259.
TEST_F(ProjectFile, FoldersThatAreBlankOrUnknownAreRefused) {
  ExpectRefusals({
      {"a blank product name", "[product]\nname = \"   \"\n",
       ":1:1: error: product: the product needs its name"},
      {"a product name that is no folder", "[product]\nname = \"AC/DC Player\"\n",
       ":2:8: error: product.name: \"AC/DC Player\" is also the default installation folder, and "
       "Windows names cannot hold the character /; name the folder with install_dir"},
      {"a question mark", "[product]\nname = \"Why? Editor\"\n", ":2:8: error: product.name:"},
      {"brackets", "[product]\nname = \"Acme <Beta>\"\n", ":2:8: error: product.name:"},
      {"a bar", "[product]\nname = \"Acme | Pro\"\n", ":2:8: error: product.name:"},
      {"a line break", "[product]\nname = \"Acme\\nPro\"\n",
       ":2:8: error: product.name: \"Acme\nPro\" is also the default installation folder, and "
       "Windows names cannot hold a control character"},
      {"a blank folder", kHead + "install_dir = \"   \"\n",
       ":3:15: error: product.install_dir: the installation folder may not be blank"},
      {"a folder made of itself", kHead + "install_dir = \"%InstallDir%\"\n",
       ":3:15: error: product.install_dir: the installation folder cannot be made of itself"},
      {"a folder leaving Program Files", kHead + "install_dir = \"..\\\\Acme\"\n",
       ":3:15: error: product.install_dir: \"..\\Acme\": \"..\" leaves the folder"},
      {"the master's folder without a master", kHead + "install_dir = \"<master>\"\n",
       ":3:15: error: product.install_dir: \"<master>\" is the master product's folder"},
      {"a path past 259 characters under the default folder",
       kHead + kFile + "name = \"" + std::string(120, 'a') + "/" + std::string(130, 'b') + "\"\n",
       ":5:8: error: files[1].name: the file lands at C:\\Program Files\\Acme\\aaaa"},
  });
}

// All cases but one start from kHead or from Targeted, which builds on it, so the option is
// absent. %SharedDir% is then empty, and a path built on it would lose its front:
// "%SharedDir%\victim\*.txt" would turn into "\victim\*.txt", a deletion at the root of a drive.
// That is why the variable is refused in paths, targets, working folders and batches alike.
TEST_F(ProjectFile, WhatActsOnlyWithUninstallIsRefusedWithoutIt) {
  ExpectRefusals({
      {"a shared file", kHead + kFile + "kind = \"shared\"\n",
       ":5:8: error: files[1].kind: shared files go to the shared folder, which the installer has "
       "only with the option \"uninstall\""},
      {"the shared folder", kHead + "shared_dir = \"Acme Shared\"\n",
       ":3:14: error: product.shared_dir: this acts only with the option \"uninstall\""},
      {"a deletion through %SharedDir%",
       kHead + "[[deletions]]\npath = \"%SharedDir%\\\\victim\\\\*.txt\"\n",
       ":4:8: error: deletions[1].path: %SharedDir% is empty without the option \"uninstall\""},
      {"a target through %SharedDir%", Targeted("%SharedDir%\\\\a.dll"),
       ":5:10: error: files[1].target: %SharedDir% is empty"},
      {"a working folder through %SharedDir%",
       kHead + kFile + "start_menu = true\nwork_dir = \"%SharedDir%\"\n",
       ":6:12: error: files[1].work_dir: %SharedDir% is empty"},
      {"a batch through %SharedDir%",
       kHead + "[batches]\npost_install = \"del %SharedDir%\\\\x\"\n",
       ":4:16: error: batches.post_install: %SharedDir% is empty"},
      {"an uninstall-only option", kHead + "options = [\"remove-whole-directory\"]\n",
       ":3:11: error: product.options: \"remove-whole-directory\" acts only with the option "
       "\"uninstall\""},
      {"uninstall values", kHead + "[[uninstall_values]]\nname = \"NoModify\"\nvalue = \"1\"\n",
       ":3:1: error: uninstall_values: uninstall values are written only with the option"},
      {"an uninstall batch", kHead + "[batches]\nuninstall_1 = \"del x\"\n",
       ":4:15: error: batches.uninstall_1: this acts only with the option \"uninstall\""},
      {"the uninstaller's name", kHead + "[uninstaller]\nname = \"Remove.exe\"\n",
       ":4:8: error: uninstaller.name: this acts only with the option \"uninstall\""},
      {"the uninstall key", kHead + "uninstall_key = \"Acme\"\n",
       ":3:17: error: product.uninstall_key: this acts only"},
  });
}

// The installer's own outputs are compared with where each product file lands, so a target is
// checked as well as a name, and letter case does not matter.
TEST_F(ProjectFile, ProductFilesTheInstallerWritesItselfAreRefused) {
  const std::string pages = "[pages]\nreadme = \"readme.txt\"\nlicense = \"license.txt\"\n";
  // "Readme2.txt" is refused although the project has one read-me page, so the numbered names are
  // reserved too. The log follows the uninstall subfolder: with "subdir = \"Un\"" the clash is at
  // "un\Install.log", and it is found there without the option "log-always".
  ExpectRefusals({
      {"the read-me page",
       "[product]\nname = \"Acme\"\noptions = [\"save-readme-pages\"]\n" + pages + kFile +
           "name = \"README.TXT\"\n",
       ":9:8: error: files[1].name: the file README.TXT lands where the installer writes its "
       "read-me page (option \"save-readme-pages\")"},
      {"a numbered read-me page",
       "[product]\nname = \"Acme\"\noptions = [\"save-readme-pages\"]\n" + pages + kFile +
           "target = \"Readme2.txt\"\n",
       ":9:10: error: files[1].target: the file Readme2.txt lands where the installer writes a "
       "read-me page"},
      {"the licence page",
       "[product]\nname = \"Acme\"\noptions = [\"save-license-pages\"]\n" + pages + kFile +
           "name = \"eula.txt\"\n",
       ":9:8: error: files[1].name: the file eula.txt lands where the installer writes its licence "
       "page (option \"save-license-pages\")"},
      {"the log",
       "[product]\nname = \"Acme\"\noptions = [\"log-always\"]\n" + kFile +
           "name = \"install.log\"\n",
       ":6:8: error: files[1].name: the file install.log lands where the installer writes its "
       "installation log"},
      {"the log in the uninstall folder",
       kUninstall + "[uninstaller]\nsubdir = \"Un\"\n" + kFile + "name = \"un/Install.log\"\n",
       ":8:8: error: files[1].name: the file un\\Install.log lands where the installer writes its "
       "installation log"},
      {"the uninstaller in the uninstall folder",
       kUninstall + kFile + "in_uninstall_folder = true\nname = \"uninstall.exe\"\n",
       ":7:8: error: files[1].name: the file uninstall.exe lands where the installer writes the "
       "uninstaller"},
  });
  // Without the options those names are the product's own.
  EXPECT_EQ(
      Fault(kHead + pages + kFile + "name = \"readme.txt\"\n" + kFile + "name = \"eula.txt\"\n"),
      "<no fault>");
}

// Single-rule faults with no better home. The files they need are made first, because a page or
// source is judged by what is on the disk.
TEST_F(ProjectFile, SmallerFaultsNameTheirLine) {
  // E9 followed by a line feed is not a valid UTF-8 sequence. It is the fourth byte, and the fault
  // counts from 1.
  scratch.Write("latin1.txt", std::string("caf\xE9\n"));
  // The length 6 must be given: the text holds zero bytes, and without it the string would end
  // after the "h". The first two bytes, FF FE, are the byte order mark that tells UTF-16 from
  // merely broken UTF-8.
  scratch.Write("utf16.txt", std::string("\xFF\xFEh\0i\0", 6));
  std::filesystem::create_directories(scratch.Path("folder"));
  // Opening a pipe for reading waits until something opens it for writing, and nothing here does.
  // The reader has to look at the file's type first, or this test would hang instead of failing.
  mkfifo(scratch.Path("pipe").c_str(), 0600);
  // Several values sit just past a limit. 65 characters is one more than the password dialog
  // takes, and 9223372036854775808 is one more than a signed 64-bit number holds. 4294968548 is
  // 4294967296 + 1252, so cutting it to 32 bits before the check would make it look like a valid
  // code page. The keys 42 and 042 differ as TOML keys but name the same message.
  ExpectRefusals({
      {"a password longer than the dialog takes",
       kHead + "password = \"" + std::string(65, 'p') + "\"\n",
       ":3:12: error: product.password: the password dialog takes at most 64 characters"},
      {"a password nobody is asked for",
       "[product]\nname = \"Acme\"\noptions = [\"automatic\"]\npassword = \"Abc\"\n",
       ":4:12: error: product.password: the option \"automatic\" asks no questions"},
      {"options as a text", kHead + "options = \"uninstall\"\n",
       ":3:11: error: product.options: expected a list: options = [\"uninstall\"]"},
      {"a message given twice",
       kHead + "[languages.English]\nmessages = { 42 = \"Done.\", 042 = \"Done!\" }\n", ":4:"},
      {"a version that is none",
       kHead + kFile + "kind = \"install-versioned\"\ncaption = \"Editor\"\n",
       ":6:11: error: files[1].caption: \"Editor\" is not a version such as \"2.15.0.1\""},
      {"a page file in Latin-1", kHead + "[pages]\nreadme = \"latin1.txt\"\n",
       ":4:10: error: pages: " + scratch.Path("latin1.txt") + " is not UTF-8 text (byte 4)"},
      {"a page file in UTF-16", kHead + "[pages]\nlicense = [\"utf16.txt\"]\n",
       ":4:12: error: pages: " + scratch.Path("utf16.txt") + " is UTF-16 text; save it as UTF-8"},
      {"an empty folder as a source", kHead + "[[files]]\nsource = \"folder\"\n",
       ":4:10: error: files[1].source: \"folder\" matches no file"},
      {"a pipe as a source", kHead + "[[files]]\nsource = \"pipe\"\n",
       ":4:10: error: files[1].source: " + scratch.Path("pipe") + " is not a regular file"},
      {"a deletion size beyond 64 bits",
       kHead + "[[deletions]]\npath = \"*.log\"\ncondition = \"size-at-least\"\n"
               "value = 9223372036854775808\n",
       ":6:"},
      {"a negative deletion size",
       kHead + "[[deletions]]\npath = \"*.log\"\ncondition = \"size-at-least\"\nvalue = -1\n",
       ":6:9: error: deletions[1].value: -1 is out of range 0..9223372036854775807"},
      {"an OEM code page", "[product]\ncodepage = 850\nname = \"Acme\"\n",
       ":2:12: error: product.codepage: expected a Windows ANSI code page: 874, 932, 936, 949, "
       "950 or 1250 to 1258"},
      {"an EBCDIC code page", "[product]\ncodepage = 500\nname = \"Acme\"\n", ":2:12: error:"},
      {"a code page that wraps to 1252", "[product]\ncodepage = 4294968548\nname = \"Acme\"\n",
       ":2:12: error:"},
      {"a language's OEM page", kHead + "[languages.English]\ncodepage = 437\n", ":4:12: error:"},
  });
  if (geteuid() != 0) {  // the superuser reads every file
    scratch.Write("locked.txt", std::string("x"));
    // With no permission bits the file exists but cannot be opened, which is a different fault
    // from a missing source. The check compares only the start of the message.
    chmod(scratch.Path("locked.txt").c_str(), 0);
    EXPECT_EQ(Fault(kHead + "[[files]]\nsource = \"locked.txt\"\n")
                  .find(scratch.Path("acme.toml") + ":4:10: error: files[1].source: cannot read"),
              0u);
  }
}

// A source is judged by its size before a byte of it is read, against the limit of the installer
// the project makes: a packed block, one buffer without the integrity record, DataSize with it.
TEST_F(ProjectFile, TheFilesAreJudgedByTheLimitThatApplies) {
  // The type matters: the products below are taken in 64 bits.
  const uint64_t mib = 1 << 20;
  // The sizes are chosen around the limits: any one of the first three fits alone, two of them
  // pass 1 GiB but may stay below 2 GiB, and over.bin is a single byte above 1 GiB.
  const std::pair<const char*, uint64_t> files[] = {
      {"big.bin", 1000 * mib}, {"half.bin", 512 * mib}, {"more.bin", 1000 * mib},
      {"over.bin", 1024 * mib + 1}};
  for (const auto& file : files) {  // sparse: they take no room on the disk
    std::string path = scratch.Write(file.first, std::string());
    // The later cases mean nothing if a file does not have its full size, so a failed truncate
    // ends the test here.
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(file.second)), 0);
  }
  // Builds a project with the given lines in [data] and one [[files]] entry for each source, in
  // order. An empty data text leaves the table empty, which gives the default, packed data. The
  // order of the sources matters because the fault names the file with which the sum passes the
  // limit.
  auto project = [](const std::string& data, std::vector<std::string> sources) {
    std::string text = kHead + "[data]\n" + data + "\n";
    for (const std::string& source : sources) text += "[[files]]\nsource = \"" + source + "\"\n";
    return text;
  };
  const std::string stored = "packing = false";
  const std::string storedNoRecord = "packing = false\nintegrity_record = false";
  // The expected text is matched against the end of the fault, so the reason is pinned word for
  // word while the position in the file is left open.
  struct LimitCase {
    const char* name;
    std::string text;
    std::string expected;  // the fault's end, or "<no fault>"
  };
  const std::string packedWhy =
      "a packed block unpacks to at most 1073741790 bytes; data stored unpacked ([data] packing = "
      "false) with the integrity record may come to 2147483647";
  // The same two files give different faults by mode. 1048576000 + 536870912 = 1585446912 bytes is
  // above 1073741790, the limit for packed data and for stored data without the record. With the
  // record, 1000 + 1000 MiB is 2097152000 bytes and still fits below 2147483647, and half.bin then
  // takes the sum past it. over.bin fails alone, by the separate limit for one file.
  const LimitCase cases[] = {
      {"packed, 1000 MiB and 512 MiB", project("", {"big.bin", "half.bin"}),
       "with " + scratch.Path("half.bin") + " (536870912 bytes), the files come to 1585446912 "
       "bytes: " + packedWhy},
      {"packed, 1000 MiB", project("", {"big.bin"}), "<no fault>"},
      {"stored without the record", project(storedNoRecord, {"big.bin", "half.bin"}),
       "with " + scratch.Path("half.bin") + " (536870912 bytes), the files come to 1585446912 bytes: without the integrity record the installer reads the "
       "stored data into one buffer of at most 1073741790 bytes; stored data above that needs "
       "[data] integrity_record = true (up to 2147483647)"},
      {"stored with the record, 2000 MiB", project(stored, {"big.bin", "more.bin"}),
       "<no fault>"},
      {"stored with the record, above 2 GiB",
       project(stored, {"big.bin", "more.bin", "half.bin"}),
       "with " + scratch.Path("half.bin") + " (536870912 bytes), the files come to 2634022912 bytes: DataSize, a signed 32-bit size, says at most "
       "2147483647 bytes"},
      {"one file above 1 GiB", project(stored, {"over.bin"}),
       scratch.Path("over.bin") + " is 1073741825 bytes; an installer's file holds at most "
       "1073741824"},
  };
  for (const LimitCase& test : cases) {
    std::string fault = Fault(test.text);
    // An accepted project has no path or position in its result, so it is compared whole and the
    // checks below are skipped.
    if (test.expected == "<no fault>") {
      EXPECT_EQ(fault, test.expected) << test.name;
      continue;
    }
    EXPECT_EQ(fault.find(scratch.Path("acme.toml") + ":"), 0u) << test.name << ": " << fault;
    EXPECT_NE(fault.find("error: files["), std::string::npos) << test.name << ": " << fault;
    // Guards the subtraction in the next check: sizes are unsigned, so a fault shorter than the
    // expected text would give a huge start position and substr would throw.
    ASSERT_GE(fault.size(), test.expected.size()) << test.name << ": " << fault;
    EXPECT_EQ(fault.substr(fault.size() - test.expected.size()), test.expected) << test.name;
  }
}

// The counterpart of the refusals: each text lies close to a refused one, so a rule made too wide
// shows up here. "AC/DC Player" passes once install_dir names the folder, "<MASTER>" passes in any
// case with a master product, "nullify.txt" and "console.txt" only begin like devices, a target
// may end in a backslash, and 64 characters is the longest password.
TEST_F(ProjectFile, SoundProjectsBesideTheRefusalsStayAccepted) {
  const std::string accepted[] = {
      kHead + "install_dir = \"C:\\\\Acme\"\n",
      kHead + "install_dir = \"%ProgramFiles%\\\\Acme\"\n",
      kHead + "install_dir = \"<os>\\\\Acme\"\n",
      kHead + "master_product = \"Base\"\ninstall_dir = \"<MASTER>\"\n",
      "[product]\nname = \"AC/DC Player\"\ninstall_dir = \"ACDC Player\"\n",
      "[product]\nname = \"Acme Inc.\"\nstart_menu = \"Acme Inc.\\\\Editor\"\n",
      kHead + "install_dir = \"Acme Inc.\\\\Editor \"\n",
      kUninstall + "shared_dir = \"C:\\\\Shared\"\n" + kFile + "kind = \"shared\"\n",
      Targeted("editor2.exe"),
      Targeted("sub\\\\"),
      Targeted("sub\\\\ed.exe"),
      Targeted("%WinDir%\\\\app.ini"),
      kHead + kFile + "name = \"nullify.txt\"\n" + kFile + "name = \"console.txt\"\n",
      kHead + kFile + "name = \"d/x.txt\"\n" + kFile + "name = \"d/y.txt\"\n",
      kHead + kFile + "kind = \"install-versioned\"\ncaption = \"5, 1, 2600, 0\"\n",
      kHead +
          "[[deletions]]\npath = \"*.log\"\ncondition = \"size-at-least\"\n"
          "value = 9223372036854775807\n",
      kHead + "[uninstaller]\nsubdir = \"Logs\"\n",
      kHead + "password = \"" + std::string(64, 'p') + "\"\n",
  };
  // These cases have no names, so the whole project text is printed when one fails.
  for (const std::string& text : accepted) EXPECT_EQ(Fault(text), "<no fault>") << text;
  Project large = Read(kHead +
                       "[[deletions]]\npath = \"*.log\"\ncondition = \"size-at-least\"\n"
                       "value = 9223372036854775807\n");
  // Accepting the largest value is not enough; it must also reach the stored text with no digit
  // lost on the way.
  EXPECT_EQ(large.settings.FileDeletions[0].ConditionValue, "9223372036854775807");
}

// Names are judged by their characters: in code page 932 the second byte of a Japanese character
// may be '|' or '\', and the name is still sound. Faults quote the project's own text.
TEST_F(ProjectFile, NamesAreJudgedByCharactersAndQuotedInUtf8) {
  // The comments beside these three give the character and its two bytes in code page 932. 7C is
  // the code of the bar and 5C that of the backslash, the two bytes a check made byte by byte
  // would misread.
  const std::string po = "\xE3\x83\x9D";    // U+30DD, 0x83 0x7C in code page 932
  const std::string hyou = "\xE8\xA1\xA8";  // U+8868, 0x95 0x5C
  const std::string so = "\xE3\x82\xBD";    // U+30BD, 0x83 0x5C
  const std::string head = "[product]\ncodepage = 932\nname = \"Acme\"\n";
  Project project = Read(head + kFile + "name = \"" + po + ".txt\"\n" + kFile + "name = \"" + hyou +
                         "/" + so + ".txt\"\n");
  EXPECT_EQ(project.files[0].record.name, "\x83\x7C.txt");
  // Of the three 5C bytes only the middle one is a separator, made from the slash in the project.
  // The others are second halves of characters, so splitting the stored bytes at each 5C would cut
  // both names apart.
  EXPECT_EQ(project.files[1].record.name, "\x95\x5C\\\x83\x5C.txt");
  // The question mark is still found after a two-byte character, and the message shows the name in
  // UTF-8 as the project wrote it, not in the stored code page.
  EXPECT_EQ(Fault(head + kFile + "name = \"" + po + "?.txt\"\n"),
            scratch.Path("acme.toml") + ":6:8: error: files[1].name: \"" + po +
                "?.txt\": Windows names cannot hold the character ?");
}

// Warnings returns the complete text, so the exact comparisons also show that nothing else was
// reported, and an empty result means silence.
TEST_F(ProjectFile, WarningsNameTheirLine) {
  std::string path = scratch.Path("acme.toml");
  // One warning for the first stored name that is not ASCII, none for the second.
  EXPECT_EQ(Warnings(kHead + kFile + "name = \"caf\xC3\xA9.txt\"\n" + kFile +
                     "name = \"th\xC3\xA9.txt\"\n"),
            path +
                ":5:8: warning: files[1].name: \"caf\xC3\xA9.txt\" is not ASCII: the installer "
                "stores it in code page 1252 and it comes out right only on systems whose ANSI "
                "code page that is\n");
  EXPECT_EQ(Warnings(kHead + kFile + "attributes = [\"read-only\"]\n"),
            path +
                ":5:14: warning: files[1].attributes: a read-only file cannot be written again "
                "by a later run of the installer unless the option \"reset-attributes-on-retry\" "
                "is set\n");
  // The option lets a later run write the file again, so the reason for the warning is gone and
  // the same attribute passes without one.
  EXPECT_EQ(Warnings("[product]\nname = \"Acme\"\noptions = [\"reset-attributes-on-retry\"]\n" +
                     kFile + "attributes = [\"read-only\"]\n"),
            "");
  // With the 22 characters of the default folder this comes to 22 + 100 + 1 + 130 = 253, still
  // within the 259 that FoldersThatAreBlankOrUnknownAreRefused enforces. It leaves six characters
  // to spare, so it is warned about but not refused.
  std::string longName = std::string(100, 'a') + "/" + std::string(130, 'b');
  EXPECT_NE(Warnings(kHead + kFile + "name = \"" + longName + "\"\n")
                .find(":5:8: warning: files[1].name: the file lands at C:\\Program Files\\Acme\\"),
            std::string::npos);
}

// Paths on this machine are used as the project writes them; only stored texts are converted.
TEST_F(ProjectFile, SourcePathsStayAsWritten) {
  scratch.Write("caf\xC3\xA9.txt", std::string("menu"));
  // The letters of this file name have no place in code page 1252. As a name to be stored it would
  // be refused; as a path to read from, it must work.
  scratch.Write("\xD0\xBB\xD0\xB8\xD1\x81\xD1\x82.txt",
                std::string("page"));  // "лист", not in 1252
  Project project = Read(kHead + "[pages]\nreadme = \"\xD0\xBB\xD0\xB8\xD1\x81\xD1\x82.txt\"\n" +
                         "[[files]]\nsource = \"caf\xC3\xA9.txt\"\n");
  EXPECT_EQ(project.files[0].sourcePath, scratch.Path("caf\xC3\xA9.txt"));
  // The same name exists in two forms: sourcePath keeps the UTF-8 bytes needed to open the file
  // here, while the record holds the one-byte form the installer stores.
  EXPECT_EQ(project.files[0].record.name, "caf\xE9.txt");
  EXPECT_EQ(project.settings.ReadmePages, std::vector<std::string>{"page"});
}

}  // namespace
