// builder/project_sections.h: the readers of the project file's sections, each filling its part of
// the Project (builder/project_reader.cpp calls them in order).
#ifndef BUILDER_PROJECT_SECTIONS_H
#define BUILDER_PROJECT_SECTIONS_H

#include "builder/project.h"
#include "builder/project_table.h"

// [product]: names, directories, options, systems, the desktop folder
// (builder/project_product.cpp).
void ReadProductSection(ProjectTable& product, Project& project);
// [product] icon, copyright, file_description: the installer's own icon and version resource
// (builder/project_branding.cpp; called by ReadProductSection).
void ReadBranding(ProjectTable& product, Project& project);
// [appearance]: the background window and the progress window (builder/project_product.cpp).
void ReadAppearanceSection(ProjectTable& appearance, Project& project);
// [uninstaller], [batches], [pages] (builder/project_product.cpp).
void ReadUninstallerSection(ProjectTable& uninstaller, Project& project);
void ReadBatchesSection(ProjectTable& batches, Project& project);
void ReadPagesSection(ProjectTable& pages, Project& project);
// [volumes] and [data]: the layout of the installer (builder/project_layout.cpp).
void ReadVolumesSection(ProjectTable& volumes, Project& project);
void ReadDataSection(ProjectTable& data, Project& project);
// After every section: ProductFlags bit 5 (packed file data) follows [data] packing, and
// DataOutsideImage [data] outside_image.
void ApplyPacking(Project& project);
// [signing] (builder/project_signing.cpp).
void ReadSigningSection(ProjectTable& signing, Project& project);
// [[files]] (builder/project_files.cpp).
void ReadFiles(ProjectTable& root, Project& project);
// [[deletions]], [[associations]], [[shortcuts]], [[uninstall_values]]
// (builder/project_records.cpp).
void ReadRecordLists(ProjectTable& root, Project& project);
// After the files and records: the uninstall entry's values that the project does not set itself
// (builder/uninstall_entry.cpp).
void AddUninstallEntryValues(const ProjectSource& source, Project& project);
// [languages.NAME] (builder/project_languages.cpp).
void ReadLanguages(ProjectTable& root, Project& project);

#endif
