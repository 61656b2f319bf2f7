// install/path_update.cpp: the installation directory on the PATH variable.
#include "install/path_update.h"

// PATH is not changed yet: the PATH work comes with the registration work.
String UpdatePath(bool) { return String(); }
