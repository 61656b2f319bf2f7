// install/com_registration.h: registration of the product's COM servers and type libraries.
#ifndef INSTALL_COM_REGISTRATION_H
#define INSTALL_COM_REGISTRATION_H

// Registers the COM servers and type libraries that the file loop placed; outcomes go to
// InstallLogText, failures to ErrorReport.
void RegisterComponents();

#endif
