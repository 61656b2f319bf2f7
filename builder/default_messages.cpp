// builder/default_messages.cpp: the English message texts. "<product>" becomes the product name
// when the installer shows a text; the printf conversions are the values each number receives
// (builder/message_conversions.h).
#include "builder/default_messages.h"

#include "core/fatal.h"

namespace {

// Holds the English texts in an array whose index is the message number, with DefaultMessageText
// as the way to read it. Position alone ties a text to its number, and the numbers in the comments
// are not checked by the compiler, so inserting or removing an entry would shift every later
// message. Slot 13 is null and must be answered before the array is indexed. Empty texts such as
// 60 still need their slot. The order of conversions matters too: message 19 takes a string, a
// character and a string.
const char* const kEnglish[kDefaultMessageCount] = {
    /* 0 */ "<product>",
    /* 1 */ "This program installs <product> on your computer.\r\n\r\nDo you want to continue?",
    /* 2 */ "<product> is already installed",
    /* 3 */ "<product> is already installed in this directory:",
    /* 4 */ "This version of <product> is already installed in this directory:",
    /* 5 */ "An older version of <product> is installed in this directory:",
    /* 6 */ "A newer version of <product> is installed in this directory:",
    /* 7 */ "Do you want to install <product> again?",
    /* 8 */ "Preparing the installation...",
    /* 9 */ "<product> is already installed. Remove it before you install this version.",
    /* 10 */ "Some items could not be removed:\r\n\r\n%s",
    /* 11 */ "Install <product> in this directory:",
    /* 12 */ "%s must be installed before <product> can be installed.",
    /* 13 */ nullptr,  // the installer's own corrupt-archive text
    /* 14 */ "This is not a valid directory:",
    /* 15 */ "Uninstall <product>",
    /* 16 */ "Drive %c: is not available.",
    /* 17 */ "The directory name is too short.",
    /* 18 */ "Please choose a directory inside %s, not the directory itself.",
    /* 19 */
    "The installation needs %s on drive %c:, but only %s is free.\r\n\r\n"
    "Do you want to install anyway?",
    /* 20 */ "<product> Setup",
    /* 21 */ "Error",
    /* 22 */
    "<product> will be installed in the existing directory %s.\r\n\r\nDo you want to continue?",
    /* 23 */
    "The directory %s will be created, and <product> installed in it.\r\n\r\n"
    "Do you want to continue?",
    /* 24 */ "Installation Directory",
    /* 25 */ "This directory could not be created:",
    /* 26 */
    "Please insert the disk holding part %d of the installation into drive %c: and click OK.",
    /* 27 */ "Next Disk",
    /* 28 */ "Do you want to cancel the installation?",
    /* 29 */ "Unpacking the files...",
    /* 30 */ "This disk does not hold the part of the installation that comes next.",
    /* 31 */ "Could not create",
    /* 32 */ "Creating shortcuts and registry entries...",
    /* 33 */ "Uninstall <product>",
    /* 34 */ "<product> has been removed from your computer.",
    /* 35 */ "Remove Shared File",
    /* 36 */ "Finishing the installation...",
    /* 37 */
    "Your computer must be restarted to complete the installation.\r\n\r\n"
    "Do you want to restart it now?",
    /* 38 */ "%s",
    /* 39 */ "Please wait while <product> is installed.",
    /* 40 */
    "There were problems during the installation. They are listed in the log file\r\n%s\r\n\r\n"
    "Do you want to see it now?",
    /* 41 */ "Installation Problems",
    /* 42 */ "<product> has been installed.",
    /* 43 */ "Installation Complete",
    /* 44 */ "Licence Agreement",
    /* 45 */ "I &Agree",
    /* 46 */ "&Cancel",
    /* 47 */
    "Please read the following licence agreement. You must accept it to install <product>.",
    /* 48 */ "OK",
    /* 49 */ "Cancel",
    /* 50 */ "Read Me",
    /* 51 */ "Please read the following information before you install <product>.",
    /* 52 */ "&Browse...",
    /* 53 */ "Do you want to remove <product> and all of its components from your computer?",
    /* 54 */ "Installing <product>",
    /* 55 */ "Uninstalling <product>",
    /* 56 */ "The font %s is no longer needed by <product>. Do you want to remove it?",
    /* 57 */ "Remove Font",
    /* 58 */ "Could not delete",
    /* 59 */ "The shared file %s is no longer used by any program. Do you want to remove it?",
    /* 60 */ "",
    /* 61 */ "<product> cannot be installed on %s.",
    /* 62 */ "Checking the files...",
    /* 63 */ "",
    /* 64 */ "",
    /* 65 */ "<product> Setup",
    /* 66 */ "Network directories are not allowed. Please choose a directory on a local drive.",
    /* 67 */ "Removing fonts...",
    /* 68 */ "Removing shortcuts and shared files...",
    /* 69 */ "Removing registry entries...",
    /* 70 */ "Removing file associations...",
    /* 71 */ "Please wait while <product> is removed.",
    /* 72 */
    "The installed version of <product> is too old to be upgraded by this installation.\r\n\r\n"
    "Click OK to install anyway, or Cancel to stop.",
    /* 73 */ "The directory %s cannot be written to. Please choose another one.",
    /* 74 */
    "Your computer must be restarted to finish the removal.\r\n\r\nDo you want to restart it now?",
    /* 75 */ "Password",
    /* 76 */ "Please enter the installation password:",
    /* 77 */ "You need administrator rights to install <product>.",
    /* 78 */
    "You should have administrator rights to install <product>. Do you want to continue anyway?",
};

// Must stay the index of the null slot in kEnglish. If the two drifted apart, the lookup would
// build a std::string from a null pointer, which is undefined behaviour, and the real text at the
// other number would be hidden by the corrupt-archive text.
const int32_t kCorruptArchiveMessage = 13;

}  // namespace

// Accepts any int32_t and does not throw for an unknown number. The text comes back as a separate
// string with "<product>" and the conversions still in it, so a caller can change its copy without
// touching the table.
std::string DefaultMessageText(int32_t number) {
  // This comes before the array access because 13 lies inside the valid range, so the range test
  // below would let it through to the null slot.
  if (number == kCorruptArchiveMessage) return kCorruptArchiveText;
  // The number is signed, so the lower bound needs its own test: -1 is below the count but would
  // read in front of the array. 78 is the last number with a slot, and 79 gives an empty string.
  // Callers cannot tell that result from the empty text of 60, 63 or 64.
  if (number < 0 || number >= kDefaultMessageCount) return std::string();
  // Each slot that can be reached here must hold a text. If kDefaultMessageCount were raised
  // without adding an entry, the new slot would be null and this conversion undefined; an entry
  // too many would fail to compile.
  return kEnglish[number];
}
