// fuzz/make_settings_seeds.cpp: writes the settings fuzzer's seed corpus, blocks made by the
// builder's settings writer, into the directory named first on the command line (scripts/fuzz.sh
// passes the target's name after it).
#include <stdio.h>

#include <string>
#include <vector>

#include "builder/settings_writer.h"

namespace {

std::vector<SettingsModel> SeedModels() {
  std::vector<SettingsModel> models(5);
  // All five models share this name, and model 0 gets nothing else, so it shows the block with
  // every other field at its default. Each later model fills a different group of fields.
  for (SettingsModel& model : models) model.ProductName = "Acme Editor";
  models[1].ProductFlags.Set(kFlagRegisterUninstall);
  models[1].ProductFlags.Set(kFlagMasterProductRequired);
  models[1].MasterProduct = "Acme Suite";
  models[1].UninstallerPatchOffset = 512;
  models[1].UninstallerPatch = {'p', 'a', 't', 'c', 'h'};
  models[1].BackgroundBitmap = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
  models[1].LicensePages = {"Licence <product>", "Second page"};
  models[1].ReadmePages = {"Read me on <os>"};
  // This model fills the list fields, with one or two entries in each, so that the records of
  // every list appear in one block.
  models[2].FileDeletions = {{"%InstallDir%\\*.tmp /s", 2, "2006-01-01", 2},
                             {"old.dll", 4, "100", 0}};
  models[2].FileAssociations = {
      {1, "acme", "Acme.Doc", "Acme", "open", "&Open", "editor \"%1\"", "", "e.exe,0"}};
  models[2].ExtraShortcuts = {{"%InstallDir%\\e.exe", "Acme", "", "", "", 1, 1, 0, 0}};
  models[2].UninstallValues = {{"HelpLink", 1, "http://acme.example"}, {"Size", 4, "12"}};
  // The language list repeats the name "English", the second time with no texts at all, and the
  // first text mixes a line feed with a carriage return.
  models[3].Languages = {
      {"English", {{1, "Line\nend\rmixed"}}}, {"Deutsch", {{0, "<PRODUCT>"}}}, {"English", {}}};
  // A single text numbered 200, with none at the lower numbers.
  models[4].Languages = {{"English", {{200, "far"}}}};
  models[4].ProductFlags.Set(kFlag64Bit);
  return models;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s DIRECTORY [TARGET]\n", argv[0]);
    return 2;
  }
  std::vector<SettingsModel> models = SeedModels();
  for (size_t i = 0; i < models.size(); ++i) {
    std::vector<uint8_t> block = WriteSettingsBlock(models[i]);
    // The number is the model's index in SeedModels, so a further run replaces the same files, and
    // inserting a model in the middle shifts the names after it.
    std::string path = std::string(argv[1]) + "/settings-" + std::to_string(i);
    FILE* file = fopen(path.c_str(), "wb");
    // The close is part of the test because a buffered write can fail as late as that.
    if (!file || fwrite(block.data(), 1, block.size(), file) != block.size() || fclose(file) != 0) {
      fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
