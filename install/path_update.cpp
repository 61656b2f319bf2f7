// install/path_update.cpp: the PATH line of autoexec.bat and the edits that add and remove it.
#include "install/path_update.h"

#include "core/text_search.h"

String PathLine(const String& directory) {
  String line("PATH=%PATH%;");
  line.Append(directory);
  line.Append("\r\n");
  return line;
}

bool AddPathLine(String& text, const String& line) {
  if (Find(text, line.Text(), line.Length(), 0, kFindIgnoreCase) >= 0) return false;
  if (!text.LastIs('\n') || text.IsEmpty()) text.Append("\r\n");
  text.Append(line);
  return true;
}

namespace {

// The first occurrence of the first `length` characters of `line` (ignoring case) that begins a line of `text`, or -1. A match in
// the middle of another line ("SET PATH=...", a longer directory) is not the installer's line.
int32_t FindWholeLine(const String& text, const String& line, int32_t length) {
  for (int32_t pos = 0;; ++pos) {
    pos = Find(text, line.Text(), length, pos, kFindIgnoreCase);
    if (pos < 0) return -1;
    char before = text.CharAt(pos - 1);
    if (pos == 0 || before == '\n' || before == '\r') return pos;
  }
}

bool RemoveAt(String& text, int32_t pos, int32_t n) {
  if (pos < 0) return false;
  text.Replace(pos, n, nullptr, 0);
  return true;
}

}  // namespace

bool RemovePathLine(String& text, const String& line) {
  if (RemoveAt(text, FindWholeLine(text, line, line.Length()), line.Length())) return true;
  // The file's last line may lack its line end: only there does the shorter form count.
  int32_t length = line.Length();
  if (line.CharAt(length - 2) == '\r' && line.CharAt(length - 1) == '\n') length -= 2;
  int32_t pos = FindWholeLine(text, line, length);
  if (pos < 0 || pos + length != text.Length()) return false;
  return RemoveAt(text, pos, length);
}

String PathChangeReport(const String& file, bool add, const String& directory) {
  String report;
  report.Format("Unable to modify %s.  You will need to manually %s %s %s the PATH environment variable.\r\n\r\n",
                file.Text(), add ? "add" : "remove", directory.Text(), add ? "to" : "from");
  return report;
}
