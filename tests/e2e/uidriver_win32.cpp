// tests/e2e/uidriver_win32.cpp: drives the installer's windows from end-to-end scenarios.
//
// Runs under wine beside the program under test, in the same prefix and on the same display:
//   uidriver COMMAND [--caption TEXT] [--class NAME] [--timeout SECONDS] [--id N] [--button TEXT]
// Every command first waits for a visible top-level window with that caption and/or class (exact
// matches), then:
//   wait              prints "caption=..." and "class=..."
//   dump              prints the window's facts, then one "control ..." line per child window
//   text              prints the raw text of the control --id N (or of the window), unescaped
//   click             clicks the button --id N or --button TEXT
//   type TEXT         sets the text of the edit --id N
//   enabled           prints "enabled=1" or "enabled=0" for the control --id N
//   rect              prints "rect=left,top,right,bottom" of the control --id N (or of the window)
//   select TEXT       selects the entry TEXT of the list box --id N and notifies its dialog, as a
//                     click does; with --double a double click follows
//   selected          prints "selected=INDEX" and "item=TEXT" of the list box --id N (-1: none)
//   items             prints one "item=TEXT" line per entry of the list box --id N
//   close             asks the window to close
//   gone              waits until no such window is visible
//   fits              prints "fits=1" when every visible control lies inside the window's client
//                     area and every static text and button caption, measured in the dialogs'
//                     font at the display's DPI, lies inside its control; else one "cut ..." line
//                     per control that does not, and "fits=0"
// Texts in "key=value" lines are escaped (\r \n \t \\), so each fact stays on one line.
// Exit codes: 0 done, 1 the window (or, for gone, its end) did not come in time, 2 bad usage,
// 3 no such control.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

const int kExitDone = 0;
const int kExitNoWindow = 1;
const int kExitUsage = 2;
const int kExitNoControl = 3;
const DWORD kPollMs = 100;
const UINT kMessageTimeoutMs = 2000;

struct Options {
  std::string command;
  std::string argument;  // the TEXT of "type"
  const char* caption = nullptr;
  const char* className = nullptr;
  const char* button = nullptr;
  bool hasId = false;
  bool doubleClick = false;
  int id = 0;
  double timeoutSeconds = 30;
};

std::string Escape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\r') out += "\\r";
    else if (ch == '\n') out += "\\n";
    else if (ch == '\t') out += "\\t";
    else if (ch == '\\') out += "\\\\";
    else out += ch;
  }
  return out;
}

// The text of a window in another process: WM_GETTEXT is carried across processes, GetWindowText
// only reads the caption the system keeps.
std::string WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &length)) {
    char buffer[1024];
    int n = GetWindowTextA(window, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? n : 0);
  }
  std::string text(length + 1, '\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]),
                      SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

std::string ClassOf(HWND window) {
  char name[256];
  int n = GetClassNameA(window, name, sizeof name);
  return std::string(name, n > 0 ? n : 0);
}

std::string RectText(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  char text[80];
  snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
  return text;
}

struct Search {
  const Options* options;
  HWND found;
};

bool Matches(HWND window, const Options& options) {
  if (!IsWindowVisible(window)) return false;
  if (options.className && ClassOf(window) != options.className) return false;
  if (options.caption && WindowText(window) != options.caption) return false;
  return true;
}

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM data) {
  Search* search = reinterpret_cast<Search*>(data);
  if (!Matches(window, *search->options)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND FindTopLevel(const Options& options) {
  Search search = {&options, nullptr};
  EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Polls until the window is there (`present`) or gone; the last one seen, or null.
HWND AwaitWindow(const Options& options, bool present) {
  DWORD start = GetTickCount();
  DWORD limit = static_cast<DWORD>(options.timeoutSeconds * 1000);
  for (;;) {
    HWND window = FindTopLevel(options);
    if ((window != nullptr) == present) return window;
    if (GetTickCount() - start >= limit) return window;
    Sleep(kPollMs);
  }
}

struct ButtonSearch {
  const char* caption;
  HWND found;
};

// Button captions compare without their '&' accelerator marks.
BOOL CALLBACK MatchButton(HWND child, LPARAM data) {
  ButtonSearch* search = reinterpret_cast<ButtonSearch*>(data);
  std::string text = WindowText(child);
  std::string plain;
  for (char ch : text) if (ch != '&') plain += ch;
  if (ClassOf(child) != "Button" || (plain != search->caption && text != search->caption)) return TRUE;
  search->found = child;
  return FALSE;
}

HWND FindControl(HWND window, const Options& options) {
  if (options.hasId) return GetDlgItem(window, options.id);
  if (!options.button) return nullptr;
  ButtonSearch search = {options.button, nullptr};
  EnumChildWindows(window, MatchButton, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

BOOL CALLBACK PrintControl(HWND child, LPARAM) {
  printf("control id=%d class=%s enabled=%d visible=%d rect=%s text=%s\n", GetDlgCtrlID(child),
         Escape(ClassOf(child)).c_str(), IsWindowEnabled(child) ? 1 : 0,
         IsWindowVisible(child) ? 1 : 0, RectText(child).c_str(), Escape(WindowText(child)).c_str());
  return TRUE;
}

// The installer's dialog font (resources/dialogs.rc: FONT 10, "Arial") at the display's DPI.
HFONT DialogFont(HDC device) {
  return CreateFontA(-MulDiv(10, GetDeviceCaps(device, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH, "Arial");
}

struct FitCheck {
  HWND window;
  HDC device;
  bool fits;
};

// The room a control's text needs: one line for a button or a plain static, wrapped lines for a
// static of several lines.
bool TextFits(HDC device, HWND control, const std::string& text) {
  RECT client;
  GetClientRect(control, &client);
  std::string kind = ClassOf(control);
  LONG style = GetWindowLongA(control, GWL_STYLE);
  bool isButton = _stricmp(kind.c_str(), "Button") == 0;
  bool isStatic = _stricmp(kind.c_str(), "Static") == 0;
  if (!isButton && !isStatic) return true;
  if (isStatic && (style & SS_TYPEMASK) > SS_RIGHT && (style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP) return true;
  std::string shown;
  for (char c : text) if (c != '&') shown += c;  // mnemonic marks take no room
  RECT need = {0, 0, client.right, 0};
  UINT format = DT_CALCRECT | (isButton || (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK);
  DrawTextA(device, shown.c_str(), -1, &need, format);
  return need.right <= client.right && need.bottom <= client.bottom;
}

BOOL CALLBACK CheckControl(HWND child, LPARAM context) {
  FitCheck* check = reinterpret_cast<FitCheck*>(context);
  if (!IsWindowVisible(child) || GetParent(child) != check->window) return TRUE;
  RECT area, box;
  GetClientRect(check->window, &area);
  GetWindowRect(child, &box);
  MapWindowPoints(nullptr, check->window, reinterpret_cast<POINT*>(&box), 2);
  std::string text = WindowText(child);
  bool inside = box.left >= 0 && box.top >= 0 && box.right <= area.right && box.bottom <= area.bottom;
  bool textFits = text.empty() || TextFits(check->device, child, text);
  if (!inside || !textFits) {
    printf("cut id=%d class=%s rect=%s text=%s (%s)\n", GetDlgCtrlID(child), Escape(ClassOf(child)).c_str(),
           RectText(child).c_str(), Escape(text).c_str(), inside ? "text too large" : "outside the window");
    check->fits = false;
  }
  return TRUE;
}

void PrintFits(HWND window) {
  HDC device = GetDC(nullptr);
  HFONT font = DialogFont(device);
  HGDIOBJ previous = SelectObject(device, font);
  FitCheck check = {window, device, true};
  EnumChildWindows(window, CheckControl, reinterpret_cast<LPARAM>(&check));
  SelectObject(device, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, device);
  printf("fits=%d\n", check.fits ? 1 : 0);
}

void PrintWindowFacts(HWND window) {
  printf("caption=%s\n", Escape(WindowText(window)).c_str());
  printf("class=%s\n", Escape(ClassOf(window)).c_str());
}

int Usage(const char* problem) {
  fprintf(stderr, "uidriver: %s\n", problem);
  return kExitUsage;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  if (argc < 2) return false;
  options.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const char* arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (strcmp(arg, "--caption") == 0 && hasValue) options.caption = argv[++i];
    else if (strcmp(arg, "--class") == 0 && hasValue) options.className = argv[++i];
    else if (strcmp(arg, "--button") == 0 && hasValue) options.button = argv[++i];
    else if (strcmp(arg, "--timeout") == 0 && hasValue) options.timeoutSeconds = atof(argv[++i]);
    else if (strcmp(arg, "--double") == 0) options.doubleClick = true;
    else if (strcmp(arg, "--id") == 0 && hasValue) {
      options.hasId = true;
      options.id = static_cast<int>(strtol(argv[++i], nullptr, 0));
    } else if (arg[0] != '-' && options.argument.empty()) options.argument = arg;
    else return false;
  }
  return options.caption || options.className;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &result)) {
    return LB_ERR;
  }
  return static_cast<LRESULT>(result);
}

// List box texts cross processes as wide texts: wine hands an ANSI caller of LB_GETTEXT the
// list's wide characters, so both directions go through the wide forms.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
  wide.resize(n > 0 ? n - 1 : 0);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  std::string text(wide.size() * 2 + 1, '\0');
  int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &text[0], static_cast<int>(text.size()),
                              nullptr, nullptr);
  text.resize(n > 0 ? n - 1 : 0);
  return text;
}

// Entry `index` of a list box in another process.
std::string ListItem(HWND list, LRESULT index) {
  LRESULT length = Send(list, LB_GETTEXTLEN, index, 0);
  if (length == LB_ERR) return std::string();
  std::wstring text(length + 1, L'\0');
  LRESULT copied = Send(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied == LB_ERR ? 0 : copied);
  return Narrow(text);
}

// A user's click on an entry: the selection moves, then the dialog hears of it.
int SelectItem(HWND list, const Options& options) {
  std::wstring wanted = Wide(options.argument);
  LRESULT index = Send(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(wanted.c_str()));
  if (index == LB_ERR) {
    fprintf(stderr, "uidriver: no entry \"%s\"\n", Escape(options.argument).c_str());
    return kExitNoControl;
  }
  Send(list, LB_SETCURSEL, index, 0);
  HWND dialog = GetParent(list);
  WPARAM id = static_cast<WPARAM>(GetDlgCtrlID(list));
  Send(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  if (options.doubleClick) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
  }
  return kExitDone;
}

void PrintItems(HWND list, bool selectedOnly) {
  if (selectedOnly) {
    LRESULT index = Send(list, LB_GETCURSEL, 0, 0);
    printf("selected=%ld\nitem=%s\n", static_cast<long>(index),
           Escape(index == LB_ERR ? std::string() : ListItem(list, index)).c_str());
    return;
  }
  LRESULT count = Send(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) printf("item=%s\n", Escape(ListItem(list, i)).c_str());
}

// Runs a command that acts on one control of `window`.
int RunControlCommand(HWND window, const Options& options) {
  HWND control = FindControl(window, options);
  if (!control) {
    fprintf(stderr, "uidriver: no such control in \"%s\"\n", Escape(WindowText(window)).c_str());
    return kExitNoControl;
  }
  if (options.command == "select") return SelectItem(control, options);
  if (options.command == "click") {
    PostMessageA(control, BM_CLICK, 0, 0);
  } else if (options.command == "type") {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(options.argument.c_str()),
                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
  } else if (options.command == "enabled") {
    printf("enabled=%d\n", IsWindowEnabled(control) ? 1 : 0);
  } else if (options.command == "rect") {
    printf("rect=%s\n", RectText(control).c_str());
  } else if (options.command == "selected" || options.command == "items") {
    PrintItems(control, options.command == "selected");
  } else {
    printf("%s", WindowText(control).c_str());
  }
  return kExitDone;
}

int RunCommand(HWND window, const Options& options) {
  const std::string& command = options.command;
  bool usesControl = command == "click" || command == "type" || command == "enabled" ||
                     command == "select" || command == "selected" || command == "items";
  if (usesControl || ((command == "rect" || command == "text") && options.hasId)) {
    return RunControlCommand(window, options);
  }
  if (command == "wait") {
    PrintWindowFacts(window);
  } else if (command == "dump") {
    PrintWindowFacts(window);
    printf("rect=%s\n", RectText(window).c_str());
    EnumChildWindows(window, PrintControl, 0);
  } else if (command == "text") {
    printf("%s", WindowText(window).c_str());
  } else if (command == "rect") {
    printf("rect=%s\n", RectText(window).c_str());
  } else if (command == "fits") {
    PrintFits(window);
  } else if (command == "close") {
    PostMessageA(window, WM_CLOSE, 0, 0);
  } else {
    return Usage("unknown command");
  }
  return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  // Texts go out byte for byte: no LF becomes CR LF on the way.
  _setmode(_fileno(stdout), _O_BINARY);
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage("bad arguments (see the file's header)");
  if (options.command == "gone") return AwaitWindow(options, false) ? kExitNoWindow : kExitDone;
  HWND window = AwaitWindow(options, true);
  if (!window) {
    fprintf(stderr, "uidriver: no visible window (caption \"%s\", class \"%s\")\n",
            options.caption ? options.caption : "", options.className ? options.className : "");
    return kExitNoWindow;
  }
  int result = RunCommand(window, options);
  fflush(stdout);
  return result;
}
