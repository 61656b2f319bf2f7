// install/com_registration.cpp: registration of the product's COM servers and type libraries.
#include "install/com_registration.h"

// Nothing registered yet: COM servers and type libraries come with the registration work.
void RegisterComponents() {}
