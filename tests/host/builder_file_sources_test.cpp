// tests/host/builder_file_sources_test.cpp: [[files]] sources that are folders and patterns (their
// files' names, order, excludes and links), two files to one destination, the warning about a
// %Name% that is no path variable, and the languages a project lists and starts in.
#include <unistd.h>

#include <filesystem>

#include "tests/host/project_file_fixture.h"

namespace {

const std::string kHead = "[product]\nname = \"Acme\"\n";

// Keeps the order of project.files, so a comparison with its result checks the sorting as well as
// the names.
std::vector<std::string> Names(const Project& project) {
  std::vector<std::string> names;
  for (const ProductFile& file : project.files) names.push_back(file.record.name);
  return names;
}

class FileSources : public ProjectFile {
 protected:
  // GoogleTest constructs the fixture anew for each test, so the tree is written before each test
  // body runs. Expectations below depend on its exact content: src/bin has three files, which
  // gives the "matches 3 files" messages, and the capital in Zeta.txt tells byte order from
  // alphabetical order. A file added here can change several tests.
  FileSources() {
    scratch.Write("src/bin/b.exe", std::string("b"));
    scratch.Write("src/bin/a.exe", std::string("a"));
    scratch.Write("src/bin/a.pdb", std::string("symbols"));
    scratch.Write("src/Zeta.txt", std::string("z"));
    scratch.Write("src/lib/sub/x.dll", std::string("x"));
    scratch.Write("src/.git/HEAD", std::string("ref"));
    scratch.Write("plugins/one/x.dll", std::string("1"));
    scratch.Write("plugins/two/x.dll", std::string("2"));
    scratch.Write("plugins/two/y.dll", std::string("y"));
  }
};

TEST_F(FileSources, AFolderKeepsItsPathsUnderTheNamedFolderInByteOrder) {
  // For a folder source, name is a folder put in front of each path, and slashes become
  // backslashes. An exclude without a slash applies at any depth: *.pdb drops bin/a.pdb, and .git
  // drops the folder with all it holds.
  Project project = Read(kHead +
                         "[[files]]\nsource = \"src\"\nname = \"app\"\nexclude = [\"*.pdb\", "
                         "\".git\"]\nplace = \"if-missing\"\n");
  EXPECT_EQ(Names(project), (std::vector<std::string>{"app\\Zeta.txt", "app\\bin\\a.exe",
                                                      "app\\bin\\b.exe", "app\\lib\\sub\\x.dll"}));
  for (const ProductFile& file : project.files) EXPECT_EQ(file.record.flags, 0xCu);  // every file
  // Index 1 is a.exe because 'Z' (0x5A) sorts before 'b' (0x62), which puts Zeta.txt first. The
  // source path stays a path of the building system, unlike the installed name.
  EXPECT_EQ(project.files[1].sourcePath, scratch.Path("src/bin/a.exe"));
  ASSERT_EQ(project.fileTables.size(), 1u);
  EXPECT_EQ(project.fileTables[0].table, "files[1]");
  EXPECT_EQ(project.fileTables[0].line, 4);
  // The count is taken after the excludes: src holds six files, and a.pdb and .git/HEAD drop out.
  EXPECT_EQ(project.fileTables[0].files, 4u);
  // Every file read is an input the output may not replace.
  EXPECT_NE(std::find(project.inputs.begin(), project.inputs.end(), scratch.Path("src/Zeta.txt")),
            project.inputs.end());
  // Without a name the files go into the installation folder itself; an exclude with a '/' is a
  // path below the source.
  Project plain = Read(kHead + "[[files]]\nsource = \"src/\"\nexclude = [\".git\", \"bin/*\"]\n");
  EXPECT_EQ(Names(plain), (std::vector<std::string>{"Zeta.txt", "lib\\sub\\x.dll"}));
}

TEST_F(FileSources, PatternsMatchFilesBelowTheirFixedFolders) {
  // Installed paths begin after the last folder written without a wildcard, so src/bin is left out
  // of the names.
  EXPECT_EQ(Names(Read(kHead + "[[files]]\nsource = \"src/bin/*.exe\"\n")),
            (std::vector<std::string>{"a.exe", "b.exe"}));
  // The ? stands for one character, which each of the three names in src/bin has before its dot.
  EXPECT_EQ(Names(Read(kHead + "[[files]]\nsource = \"src/bin/?.*\"\nname = \"bin\"\n")),
            (std::vector<std::string>{"bin\\a.exe", "bin\\a.pdb", "bin\\b.exe"}));
  // A wildcard in a folder keeps the folders it matched; a pattern matches files, not folders.
  EXPECT_EQ(Names(Read(kHead + "[[files]]\nsource = \"plugins/*/x.dll\"\n")),
            (std::vector<std::string>{"one\\x.dll", "two\\x.dll"}));
  // The * does not reach across a slash, and the folders bin, lib and .git that it could match are
  // not entered. That leaves the one file directly in src.
  EXPECT_EQ(Names(Read(kHead + "[[files]]\nsource = \"src/*\"\n")),
            (std::vector<std::string>{"Zeta.txt"}));
  // One matched file still is a folder's file: the keys of one file stay allowed.
  Project one = Read(kHead + "[[files]]\nsource = \"src/*.txt\"\nname = \"doc\"\ndesktop = \"Z\"\n");
  // The name is still a folder here, although the pattern matches a single file; it does not
  // rename Zeta.txt to doc.
  EXPECT_EQ(Names(one), std::vector<std::string>{"doc\\Zeta.txt"});
  // A text given for desktop is the shortcut's name and ends up in the caption. That is possible
  // because just one file matched.
  EXPECT_EQ(one.files[0].record.caption, "Z");
}

TEST_F(FileSources, LinksToFilesAreFollowedAndLinksToFoldersRefused) {
  // A relative link target is resolved from the folder of the link, so this one leads to
  // src/bin/a.exe.
  ASSERT_EQ(symlink("bin/a.exe", scratch.Path("src/alias.exe").c_str()), 0);
  Project project = Read(kHead + "[[files]]\nsource = \"src\"\nexclude = [\".git\"]\n");
  EXPECT_EQ(Names(project)[0], "Zeta.txt");
  // The link is installed under its own name and sorted by it, between Zeta.txt and the bin
  // folder. Its source path also stays that of the link.
  EXPECT_EQ(Names(project)[1], "alias.exe");
  EXPECT_EQ(project.files[1].sourcePath, scratch.Path("src/alias.exe"));
  // From src/lib, ".." is src itself, so following this link would walk the same tree again
  // without end.
  ASSERT_EQ(symlink("..", scratch.Path("src/lib/up").c_str()), 0);
  EXPECT_EQ(Fault(kHead + "[[files]]\nsource = \"src\"\n"),
            scratch.Path("acme.toml") + ":4:10: error: files[1].source: " +
                scratch.Path("src/lib/up") +
                " is a symbolic link to a folder, which is not followed (it may lead out of the "
                "source or back into it): exclude it, or name the folder it leads to as a source "
                "of its own");
  // Excludes are applied before a link to a folder is refused, so excluding the link by name is
  // enough to have the source accepted.
  EXPECT_EQ(Fault(kHead + "[[files]]\nsource = \"src\"\nexclude = [\"up\"]\n"), "<no fault>");
}

TEST_F(FileSources, SourcesAndDestinationsAtFaultNameTheirLines) {
  const std::string folder = "[[files]]\nsource = \"src/bin\"\n";
  const std::string editor = "[[files]]\nsource = \"bin/editor.exe\"\n";
  ExpectRefusals({
      {"a pattern that matches nothing", kHead + "[[files]]\nsource = \"src/*.dll\"\n",
       ":4:10: error: files[1].source: \"src/*.dll\" matches no file"},
      {"a pattern in a folder that is not there", kHead + "[[files]]\nsource = \"none/*.dll\"\n",
       ":4:10: error: files[1].source: \"none/*.dll\" matches no file"},
      {"a folder whose files are all excluded",
       kHead + folder + "exclude = [\"*\"]\n",
       ":4:10: error: files[1].source: \"src/bin\" matches no file that exclude leaves in"},
      {"a double star", kHead + "[[files]]\nsource = \"src/**/*.dll\"\n",
       ":4:10: error: files[1].source: \"src/**/*.dll\": ** is not supported"},
      {"an empty exclude", kHead + folder + "exclude = [\"\"]\n",
       ":5:11: error: files[1].exclude: an exclude pattern is empty"},
      {"a target for several files", kHead + folder + "target = \"%WinDir%\\\\\"\n",
       ":5:10: error: files[1].target: the source matches 3 files, and a target belongs to one"},
      {"a caption for several files", kHead + folder + "caption = \"Acme\"\n",
       ":5:11: error: files[1].caption: the source matches 3 files, and a caption names one"},
      {"a shortcut name for several files", kHead + folder + "start_menu = \"Acme\"\n",
       ":5:14: error: files[1].start_menu: the source matches 3 files, and a shortcut's name"},
      {"a font face for several fonts", kHead + folder + "kind = \"font\"\n",
       ":3:1: error: files[1]: a font needs its face name"},
      {"two tables to one file, in another case",
       kHead + editor + "name = \"Bin/Editor.EXE\"\n" + editor + "name = \"bin/editor.exe\"\n",
       ":8:8: error: files[2].name: the file bin\\editor.exe is also the file of files[1] (line "
       "5) (names differing in case only are the same on Windows)"},
      {"a folder's file and a table's",
       kHead + folder + "name = \"bin\"\n" + editor + "name = \"bin/A.exe\"\n",
       ":8:8: error: files[2].name: the file bin\\A.exe is also the file of files[1] (line 5)"},
      {"a folder's file and a plain one", kHead + editor + "name = \"A.EXE\"\n" + folder,
       ":7:10: error: files[2].source: the file a.exe is also the file of files[1] (line 5)"},
      {"a renamed file onto another", kHead + editor + editor + "target = \"EDITOR.exe\"\n",
       ":7:10: error: files[2].target: the file EDITOR.exe is also the file of files[1] (line 4)"},
      {"two fonts of one name",
       kHead + editor + "kind = \"font\"\ncaption = \"A\"\n" + editor +
           "kind = \"font\"\ncaption = \"B\"\n",
       ":8:10: error: files[2].source: the file editor.exe lands where the file of files[1] "
       "(line 4) does; one of them would be lost"},
      {"system kinds share the system folder",
       kHead + editor + "kind = \"system\"\n" + editor + "kind = \"system-com-server\"\n",
       ":7:10: error: files[2].source: the file editor.exe lands where the file of files[1]"},
      {"two targets to one system file",
       kHead + editor + "target = \"%WinDir%\\\\a.ini\"\n" + editor +
           "name = \"x\"\ntarget = \"%windir%\\\\A.INI\"\n",
       ":9:10: error: files[2].target: the file x lands where the file of files[1] (line 5)"},
  });
}

TEST_F(FileSources, SharedKeysAndDifferentPlacesStayAccepted) {
  const std::string folder = "[[files]]\nsource = \"src/bin\"\n";
  const std::string editor = "[[files]]\nsource = \"bin/editor.exe\"\n";
  // These are close neighbours of refused texts. With true instead of a text, no single shortcut
  // name is forced on three files, and the caption of install-versioned may be shared. The same
  // file name is no clash when the kind, the variable in the target or a subfolder leads to
  // another place.
  const std::string accepted[] = {
      kHead + folder + "desktop = true\nstart_menu = true\n",
      kHead + folder + "kind = \"install-versioned\"\ncaption = \"2.15\"\n",
      kHead + editor + editor + "kind = \"font\"\ncaption = \"A\"\n",
      kHead + editor + editor + "kind = \"system\"\n",
      kHead + editor + "target = \"%WinDir%\\\\a.ini\"\n" + editor + "target = \"%SystemDir%\\\\a.ini\"\n",
      kHead + editor + editor + "name = \"sub/editor.exe\"\n",
  };
  for (const std::string& text : accepted) EXPECT_EQ(Fault(text), "<no fault>") << text;
}

TEST_F(FileSources, ANameThatIsNoPathVariableIsWarnedAbout) {
  std::string path = scratch.Path("acme.toml");
  EXPECT_EQ(Warnings(kHead + "install_dir = \"%InstallPath%\\\\Acme\"\n"),
            path + ":3:15: warning: product.install_dir: %InstallPath% is no path variable of the "
                   "installer; it stays as written unless the installing system has an environment "
                       "variable of that name (README lists the path variables)\n");
  EXPECT_EQ(Warnings(kHead +
                     "[[shortcuts]]\ntarget = \"%Install%\\\\a.exe\"\nwork_dir = "
                     "\"%installdir%\"\narguments = \"%1 %Foo% %Foo% %% 50%\"\ndesktop = true\n"),
            path + ":4:10: warning: shortcuts[1].target: %Install% is no path variable of the "
                   "installer; it stays as written unless the installing system has an environment "
                       "variable of that name (README lists the path variables)\n" +
                path + ":6:13: warning: shortcuts[1].arguments: %Foo% is no path variable of the "
                       "installer; it stays as written unless the installing system has an environment "
                       "variable of that name (README lists the path variables)\n");
  EXPECT_EQ(Warnings(kHead + "[[deletions]]\npath = \"%WINDIR%\\\\a;%Temp%\\\\*.tmp\"\n"), "");
  // Looks for this one warning inside the output, so further warnings would not fail the check.
  EXPECT_NE(Warnings(kHead + "[[files]]\nsource = \"bin/editor.exe\"\ntarget = \"%Sys%\\\\a\"\n")
                .find(":5:10: warning: files[1].target: %Sys% is no path variable"),
            std::string::npos);
}

// Order matters to the callers: without English, the first language is the one the installer
// starts in.
std::vector<std::string> LanguageNames(const Project& project) {
  std::vector<std::string> names;
  for (const LanguageSpec& language : project.settings.Languages) names.push_back(language.Name);
  return names;
}

TEST_F(ProjectFile, EnglishStaysUnlessTheProjectListsTheLanguages) {
  const std::string spanish = "[languages.Spanish]\nmessages = { 42 = \"Hecho.\" }\n";
  const std::string russian = "[languages.Russian]\n";
  // With no languages list and no table for English, English is put in front of the languages that
  // have tables.
  EXPECT_EQ(LanguageNames(Read(kHead + spanish + russian)),
            (std::vector<std::string>{"English", "Spanish", "Russian"}));
  // Once English has a table of its own, it takes the place of that table among the others.
  EXPECT_EQ(LanguageNames(Read(kHead + russian + "[languages.English]\n" + spanish)),
            (std::vector<std::string>{"Russian", "English", "Spanish"}));
  // A languages list sets the order, whatever the order of the tables. English may be listed
  // without a table; another language may not.
  EXPECT_EQ(LanguageNames(Read(kHead + "languages = [\"Spanish\", \"English\"]\n" + spanish)),
            (std::vector<std::string>{"Spanish", "English"}));
  // Leaving English out works only through the list, and default_language then has to name the
  // first entry.
  Project noEnglish = Read(kHead + "languages = [\"Spanish\", \"Russian\"]\ndefault_language = "
                                   "\"Spanish\"\n" + spanish + russian);
  EXPECT_EQ(LanguageNames(noEnglish), (std::vector<std::string>{"Spanish", "Russian"}));
  EXPECT_EQ(noEnglish.settings.Languages[0].Messages.at(42), "Hecho.");
  EXPECT_EQ(Fault(kHead + "default_language = \"English\"\n" + spanish), "<no fault>");
  EXPECT_TRUE(Read(kHead).settings.Languages.empty());  // English alone, as always
  // The start language follows from the list: English if it is there, otherwise the first entry.
  // default_language can only confirm that result, so a value that disagrees is refused at its own
  // position instead of being ignored.
  ExpectRefusals({
      {"a default the installer would not start in",
       kHead + "default_language = \"Spanish\"\n" + spanish,
       ":3:20: error: product.default_language: the installer starts in \"English\" whenever the "
       "languages hold it; to start in \"Spanish\", leave English out"},
      {"a default that is not first",
       kHead + "languages = [\"Russian\", \"Spanish\"]\ndefault_language = \"Spanish\"\n" +
           spanish + russian,
       ":4:20: error: product.default_language: without English the installer starts in the first "
       "language; put \"Spanish\" first"},
      {"a default that is no language", kHead + "default_language = \"German\"\n",
       ":3:20: error: product.default_language: \"German\" is not one of the languages"},
      {"a listed language without its table", kHead + "languages = [\"English\", \"German\"]\n",
       ":3:13: error: product.languages: \"German\" has no table [languages.German]"},
      {"a table that is not listed", kHead + "languages = [\"English\"]\n" + spanish,
       ":4:1: error: languages.Spanish: the language is not in product.languages"},
      {"a language listed twice", kHead + "languages = [\"English\", \"English\"]\n",
       ":3:13: error: product.languages: \"English\" is listed twice"},
      {"no language at all", kHead + "languages = []\n",
       ":3:13: error: product.languages: list at least one language"},
  });
}

}  // namespace
