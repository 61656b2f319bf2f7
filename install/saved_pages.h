// install/saved_pages.h: the file names under which the read-me and licence pages are kept in the
// installation directory.
#ifndef INSTALL_SAVED_PAGES_H
#define INSTALL_SAVED_PAGES_H

#include "core/string.h"
#include "core/vector.h"

// One name per page of `pages`, empty for an empty page (it is not saved). When the first
// non-empty page is also the last page of the list it is "<base>.txt"; otherwise the non-empty
// pages are "<base>1.txt", "<base>2.txt", ... in order.
Vector<String> SavedPageNames(const Vector<String>& pages, const char* base);

#endif
