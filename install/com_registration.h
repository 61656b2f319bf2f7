// install/com_registration.h: registration of the product's COM servers and type libraries (Win32).
#ifndef INSTALL_COM_REGISTRATION_H
#define INSTALL_COM_REGISTRATION_H

// Registers the COM servers (their DllRegisterServer) and then the type libraries that the file
// loop placed in the system folder; each outcome is a line of InstallLogText, nothing is reported.
void RegisterComponents();

#endif
