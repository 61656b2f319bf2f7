// builder/installer_build.cpp: the steps of a build, each ending the build with an error message
// of its own when it fails.
#include "builder/installer_build.h"

#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "archive/format.h"
#include "builder/build_progress.h"
#include "builder/file_data.h"
#include "builder/host_paths.h"
#include "builder/installer_assembly.h"
#include "builder/output_files.h"
#include "builder/project_error.h"
#include "builder/project_reader.h"
#include "builder/self_check.h"
#include "builder/settings_writer.h"
#include "builder/signing.h"
#include "builder/stub_resources.h"
#include "resources/stub_mark.h"

namespace {

// Carries one build from a read project to the named output files. MakeParts runs the early
// refusals, then makes the branded stub, the settings block, the file data and the assembled
// installer, all kept in one BuildParts. WriteChecked puts the result under temporary names, reads
// it back, signs it when asked and commits last. The BuildReport is filled along the way and also
// links the two steps: the installer and volume paths MakeParts stores there are the ones
// WriteChecked writes to. Failures are thrown, so a failed step ends the build.
bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Keeps the separator, so a file name can be appended directly: "out/Setup.exe" gives "out/", and
// a bare "Setup.exe" gives an empty string, which leaves the name relative to the current folder.
std::string DirectoryOf(const std::string& path) {
  size_t slash = LastSeparator(path);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string VolumeFileName(const std::string& baseName, size_t number) {
  char name[512];
  snprintf(name, sizeof name, kVolumeNameFormat, baseName.c_str(), static_cast<int>(number));
  return name;
}

// The settings block; the writer's refusals are faults of the project.
std::vector<uint8_t> SettingsBlockOf(const Project& project, const std::string& projectPath,
                                     size_t& recordOffset) {
  try {
    // Also sets recordOffset, which Assemble passes on only when the project asks for an integrity
    // record.
    return WriteSettingsBlock(project.settings, &recordOffset);
  } catch (const std::invalid_argument& fault) {
    throw std::runtime_error(projectPath + ": the settings cannot be stored: " + fault.what());
  }
}

AssembledInstaller Assemble(const Project& project, const std::string& projectPath,
                            const std::vector<uint8_t>& stub,
                            const std::vector<uint8_t>& settingsBlock, size_t recordOffset,
                            const FileData& data) {
  AssemblyOptions options;
  if (project.integrityRecord) options.integrityRecordOffset = recordOffset;
  options.outsideImage = project.settings.DataOutsideImage != 0;
  options.firstVolumeTag = project.settings.FirstVolumeTag;
  options.limits = project.volumes;
  options.packLevel = project.packLevel;
  try {
    return AssembleInstaller(stub, settingsBlock, data, options);
  } catch (const LayoutError& fault) {
    // Compared as a std::string, so the text counts and not the pointer. A limit other than
    // "installer_size" is reported at the place of the volume size.
    bool installer = std::string(fault.limit) == "installer_size";
    const SourcePlace& place = installer ? project.installerSizePlace : project.volumeSizePlace;
    std::string key = installer && project.installerSizePlace.line == project.volumeSizePlace.line
                          ? "size"
                          : fault.limit;
    throw ProjectError(projectPath, place.line, place.column,
                       "volumes." + key + ": " + fault.what());
  } catch (const std::invalid_argument& fault) {
    // Turned into a runtime_error because BuildInstaller promises its callers that type for
    // failures that are not faults of the project file.
    throw std::runtime_error(fault.what());
  }
}

// A stub is ours when it carries the mark of resources/stub_mark.h.
bool CarriesStubMark(const std::vector<uint8_t>& stub) {
  const std::string mark = XARU_STUB_MARK;
  return std::search(stub.begin(), stub.end(), mark.begin(), mark.end()) != stub.end();
}

// An output may not replace what the build reads, nor anything but a regular file (a device node
// such as /dev/full would be replaced by the rename).
void CheckOutput(const std::string& output, const BuilderOptions& options, const Project& project,
                 const std::string& stubPath) {
  struct stat info;
  if (stat(output.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    throw std::runtime_error("the output " + output +
                             " exists and is not a regular file; name another with -o");
  }
  // With an error_code, equivalent returns false instead of throwing when a path does not exist,
  // so an output yet to be made passes the comparisons below. It compares the files themselves and
  // not their spelling: "x" and "./x", or two hard links to one file, count as the same.
  std::error_code error;
  if (std::filesystem::equivalent(output, options.project, error)) {
    throw std::runtime_error("the output " + output +
                             " is the project file itself; name another with -o");
  }
  if (std::filesystem::equivalent(output, stubPath, error)) {
    throw std::runtime_error("the output " + output + " is the stub itself; name another with -o");
  }
  for (const std::string& input : project.inputs) {
    if (std::filesystem::equivalent(output, input, error)) {
      throw std::runtime_error("the output " + output + " is a file the project reads (" + input +
                               "); name another with -o");
    }
  }
}

}  // namespace

StubCandidate FindStub(const std::string& given) {
  if (!given.empty()) {
    if (!IsFile(given)) throw std::runtime_error("there is no stub " + given + " (--stub)");
    return {given, "given with --stub"};
  }
  std::string looked;
  // The first existing file wins, so the order of StubCandidates is the order of preference.
  // Misses are collected in `looked` for the error thrown when none exists.
  for (const StubCandidate& candidate : StubCandidates(BuilderDirectory())) {
    if (IsFile(candidate.path)) return candidate;
    looked += "\n  " + candidate.path + " (" + candidate.reason + ")";
  }
  throw std::runtime_error("no stub xaru.exe found; name one with --stub. Looked at:" + looked);
}

namespace {

// Everything a build makes before anything is written.
struct BuildParts {
  // Must be set before MakeParts runs, which derives the other members from it.
  Project project;
  std::vector<uint8_t> stub;
  FileData data;
  AssembledInstaller assembled;
};

// Signing needs the project's [signing] table; and with the file data outside the image and in
// volumes, an installer without the integrity record takes its own part to run to the end of its
// file, where a signature would be read as data (the record gives the part's exact length).
void CheckSigning(const BuilderOptions& options, const Project& project) {
  if (!options.sign) return;
  if (!project.signing.present)
    throw std::runtime_error("--sign: the project " + options.project + " has no [signing] table");
  // The refusal needs all three conditions: data in the image, no volumes, or a stored record each
  // let the build go on.
  if (project.settings.DataOutsideImage != 0 && project.volumes.volumeSize != 0 &&
      !project.integrityRecord) {
    throw std::runtime_error("--sign: an installer whose file data lie outside its image and run on "
                             "into volumes cannot be signed without the integrity record; keep "
                             "the data in the image ([data] outside_image = false)");
  }
}

// Writes no output file. The cheap refusals come first, so a wrong option, output or stub ends the
// build before the file data are made.
void MakeParts(const BuilderOptions& options, BuildParts& parts, BuildReport& report) {
  CheckSigning(options, parts.project);
  StubCandidate stub = FindStub(options.stub);
  report.stubPath = stub.path;
  report.stubReason = stub.reason;
  report.installerPath =
      options.output.empty() ? DefaultOutputPath(options.project) : options.output;
  CheckOutput(report.installerPath, options, parts.project, report.stubPath);
  std::vector<uint8_t> stubBytes = ReadWholeFile(stub.path);
  // Tested on the bytes as read, so a foreign file is refused before BrandStub works on it.
  if (!CarriesStubMark(stubBytes)) {
    throw std::runtime_error(stub.path + " (" + stub.reason +
                             ") is not an xaru stub: it lacks the stub's mark");
  }
  StubBranding branding;
  branding.icon = parts.project.icon;
  branding.version = parts.project.versionResource;
  parts.stub = BrandStub(stubBytes, branding);
  size_t recordOffset = 0;
  std::vector<uint8_t> settingsBlock = SettingsBlockOf(parts.project, options.project, recordOffset);
  BuildProgress progress(ProgressTerminal(options), parts.project.files.size());
  // Kept in parts because the assembled installer holds runs that point into these bytes:
  // parts.data must not be replaced while the runs are in use.
  parts.data = BuildFileData(parts.project.files, parts.project.packData, parts.project.packLevel,
                             parts.project.integrityRecord, &progress, parts.project.dataWindowLog2);
  parts.assembled = Assemble(parts.project, options.project, parts.stub, settingsBlock, recordOffset,
                             parts.data);
  // The number of volumes is known only after the assembly, so their names are checked here. The
  // installer counts as part 1, hence i + 2: volumes[0] is volume 2. They go into the installer's
  // folder, and the paths keep the order of assembled.volumes because WriteChecked pairs the two
  // by index.
  for (size_t i = 0; i < parts.assembled.volumes.size(); ++i) {
    std::string name = VolumeFileName(parts.project.settings.VolumeBaseName, i + 2);
    report.volumePaths.push_back(DirectoryOf(report.installerPath) + name);
    CheckOutput(report.volumePaths.back(), options, parts.project, report.stubPath);
  }
}

// Writes the installer and its volumes under temporary names, checks them, then names them.
void WriteChecked(BuildParts& parts, bool sign, BuildReport& report) {
  OutputFiles output;
  std::string temporary = output.WriteTemporary(report.installerPath, parts.assembled.InstallerRuns());
  std::vector<std::string> temporaryVolumes;
  for (size_t i = 0; i < parts.assembled.volumes.size(); ++i) {
    temporaryVolumes.push_back(
        output.WriteTemporary(report.volumePaths[i], parts.assembled.volumes[i].Runs()));
  }
  // The check reads the data back whole: the built bytes must not be held beside them.
  parts.assembled.ForgetData();
  // Must follow ForgetData, since the runs it drops point into the bytes released here.
  parts.data.ReleaseBytes();
  // Leads the check to the temporary files, as the new volumes do not have their final names yet.
  // Volume 2 is index 0. A number below 2 becomes a huge size_t and is answered like one past the
  // last volume.
  VolumeLocator volumes = [&temporaryVolumes](int32_t number, const std::string&) {
    size_t index = static_cast<size_t>(number - 2);
    return index < temporaryVolumes.size() ? temporaryVolumes[index] : std::string("(no volume)");
  };
  BuiltInstaller built{parts.stub, parts.project.settings, parts.assembled.settingsBlock, parts.project.files,
                       parts.data, parts.assembled};
  std::string fault = CheckInstaller(temporary, volumes, built);
  if (!fault.empty())
    throw std::runtime_error("the installer failed its self-check, so none was written: " + fault);
  if (sign) {
    // Signing changes the temporary file in place, so the first check no longer covers it and is
    // repeated below. Checking before signing as well keeps a faulty installer from being signed.
    report.signedWith = SignFileInPlace(parts.project.signing, temporary, report.installerPath);
    fault = CheckInstaller(temporary, volumes, built);
    if (!fault.empty())
      throw std::runtime_error("the signed installer failed its self-check, so none was written: " + fault);
  }
  // Stays last: a throw above leaves before the files are given their final names.
  output.Commit();
}

// The output's folder is made when it is missing (-o out/Setup.exe in a fresh tree).
void CreateOutputFolder(const std::string& installerPath) {
  std::filesystem::path folder = std::filesystem::path(installerPath).parent_path();
  std::error_code error;
  // A bare file name has no parent folder and goes to the current one, so there is nothing to
  // create.
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return;
  if (!std::filesystem::create_directories(folder, error) || error) {
    throw std::runtime_error("cannot create the output folder " + folder.string() + ": " +
                             error.message());
  }
}

}  // namespace

BuildReport BuildInstaller(const BuilderOptions& options) {
  return BuildInstallerOf(options, ReadProject(options.project));
}

BuildReport BuildInstallerOf(const BuilderOptions& options, const Project& project) {
  BuildReport report;
  BuildParts parts;
  parts.project = project;
  MakeParts(options, parts, report);
  report.warnings = parts.project.warnings;
  // Comes after MakeParts, so a build refused there leaves no new folder, and before WriteChecked,
  // which needs the folder to write into.
  CreateOutputFolder(report.installerPath);
  WriteChecked(parts, options.sign, report);
  // A signature makes the file longer than what was assembled.
  std::error_code error;
  // Asked for after the commit, when the file has this name. The error_code form does not throw,
  // so a size that cannot be read does not fail a build whose files are already in place.
  report.installerSize = std::filesystem::file_size(report.installerPath, error);
  if (error) report.installerSize = parts.assembled.InstallerSize();
  report.fileCount = parts.project.files.size();
  report.fileTables = parts.project.fileTables;
  report.streamSize = parts.data.streamSize;
  report.storedSize = parts.data.storedSize;
  report.packed = parts.data.packed;
  return report;
}
