// install/shared_files.cpp: the shared lists and the shared-files text.
#include "install/shared_files.h"

// Collects the destinations of shared files and converts them to and from the quoted uninstall
// text. AddSharedEntry fills the lists, PopSharedItem and AppendSharedItem read and write the text
// one item at a time, and SharedItemPath recovers the plain path from a marked item.
Vector<String> SharedList;
Vector<String> ComServerList;
Vector<String> TypeLibraryList;
String SharedFilesText;

const char kSharedCountsKey[] = "Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
const char kSharedCountsError[] =
    "Registry error: unable to increment shared file reference counts.\r\n\r\n";

namespace {

bool IsSharedKind(uint32_t kind) {
  return kind == kSharedFolder || kind == kSystemFolder || kind == kSystemComServer ||
         kind == kSystemTypeLibrary;
}

// The marker that follows the destination in the shared list; 0 for none.
char SharedMarker(const FileEntry& entry) {
  // Permanence is tested first: a permanent COM server is marked ' ' instead of '^', yet
  // AddSharedEntry still puts it in ComServerList.
  if (entry.Kind == kSystemFolder || entry.Has(kPermanent)) return kKeepSharedMarker;
  if (entry.Kind == kSystemComServer) return kComServerMarker;
  if (entry.Kind == kSystemTypeLibrary) return kTypeLibraryMarker;
  return 0;
}

}  // namespace

void ClearSharedLists() {
  SharedList.Clear();
  ComServerList.Clear();
  TypeLibraryList.Clear();
}

void AddSharedEntry(const FileEntry& entry, const String& destination) {
  if (!IsSharedKind(entry.Kind)) return;
  // The reference points into SharedList, so the marker lands on the stored entry; the other two
  // lists get the bare destination.
  String& item = SharedList.Append(destination);
  char marker = SharedMarker(entry);
  if (marker) item.Append(marker);
  if (entry.Kind == kSystemComServer) ComServerList.Append(destination);
  if (entry.Kind == kSystemTypeLibrary) TypeLibraryList.Append(destination);
}

String SharedItemPath(const String& item) {
  String path = item;
  path.StripLast(kComServerMarker);
  path.StripLast(kKeepSharedMarker);
  path.StripLast(kTypeLibraryMarker);
  return path;
}

String PopSharedItem(String& text) {
  String item = text.PopQuoted('"', 0);
  if (item.IsEmpty()) return item;
  text.StripFirst(';');
  return item;
}

void AppendSharedItem(String& text, const String& entry) {
  // Writing the separator first means the text never ends in ';'.
  if (!text.IsEmpty()) text.Append(';');
  text.Append('"');
  text.Append(entry);
  text.Append('"');
}
